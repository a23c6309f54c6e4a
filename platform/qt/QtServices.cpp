/*
 * Carries out the program's platform services with Qt widgets: message boxes, file, font and
 * colour choosers, the help window, opening files and addresses, the clipboard, a blocking HTTP
 * fetch, the wait cursor, and screen and printer facts. Dialogs are parented to parent_, while the
 * help window goes over whatever modal dialog is active. The network manager, the printer and the
 * help window are made on first use and kept. waitDepth_ and paperChosen_ carry state from one
 * call to the next. HttpGet waits in a local event loop that shuts out user input until the reply
 * ends or its deadline fires.
 */
#include "platform/qt/QtServices.h"

#include "platform/Encoding.h"
#include "platform/Paths.h"
#include "platform/qt/HelpWindow.h"
#include "platform/qt/PrintSetupDialog.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPageLayout>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <map>

namespace fs = std::filesystem;

namespace {

// The size is passed explicitly, so a string_view with no terminating NUL, or with embedded NULs,
// converts whole.
QString ToQ(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QColor ToQColor(gdi::COLORREF c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }

gdi::COLORREF FromQColor(const QColor& c) { return gdi::RGB(c.red(), c.green(), c.blue()); }

// The toolkit's file chooser knows names as text: a name that is not UTF-8 is neither listed
// nor told back from its text. A name typed as the program shows it (the window title, the
// recent files) is taken back to the file's own bytes when one file of the folder reads so.
class FileChooser final : public QFileDialog {
public:
    // confirmOverwrite_ is consulted only in save mode, and only for a file found by its shown
    // name.
    FileChooser(QWidget* parent, const QString& title, bool confirmOverwrite)
        : QFileDialog(parent, title), confirmOverwrite_(confirmOverwrite)
    {
    }
    // The file chosen by its shown name; nothing when the chooser's own choice stands.
    const std::optional<fs::path>& Found() const { return found_; }

    // Only one selected name that names nothing on disk is looked up by its shown name. A match
    // that is not a folder ends the dialog at once, and Found reports it. Every other case gets
    // QFileDialog's normal handling.
    void accept() override
    {
        // Cleared on each attempt, so Found only ever reports the choice that closed the dialog.
        found_.reset();
        const QStringList files = selectedFiles();
        std::error_code ec;
        // symlink_status makes a dangling link count as existing. Because ec is used, a status
        // that cannot be read counts as missing instead of throwing.
        if (files.size() == 1 && !fs::exists(fs::symlink_status(fs::path(files[0].toStdString()), ec))) {
            auto found = paths::FindByShownName(files[0].toStdString());
            if (found && !fs::is_directory(*found, ec)) {
                // The replace question is asked here because QFileDialog::accept, which would ask
                // it, is skipped on this path.
                if (acceptMode() == AcceptSave && confirmOverwrite_ && !ConfirmReplace(files[0]))
                    return;
                found_ = std::move(found);
                // QDialog::accept bypasses QFileDialog's own checks, which would turn down a name
                // that it cannot find in the listing.
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }

private:
    // Returns true only for Yes. The message shows just the file name, not the folder.
    bool ConfirmReplace(const QString& file)
    {
        const QString text =
            QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(file).fileName());
        return QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

    bool confirmOverwrite_;
    std::optional<fs::path> found_;
};

// Maps the program's answer IDs to Qt standard buttons. An ID outside this list gives NoButton.
QMessageBox::StandardButton ButtonFor(int answer)
{
    switch (answer) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconFor(unsigned type)
{
    // Only the bits under MB_ICONMASK choose the icon; an unlisted value shows none.
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

HttpFailure FailureFor(QNetworkReply::NetworkError error)
{
    // Connection and proxy errors collapse into ConnectionFailed. OperationCanceledError is not
    // listed here, so it would fall to Other; HttpGet reports it as a timeout before calling this.
    switch (error) {
    case QNetworkReply::NoError: return HttpFailure::None;
    case QNetworkReply::HostNotFoundError: return HttpFailure::HostNotFound;
    case QNetworkReply::TimeoutError: return HttpFailure::Timeout;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return HttpFailure::ConnectionFailed;
    case QNetworkReply::ProtocolUnknownError: return HttpFailure::InvalidUrl;
    default: return HttpFailure::Other;
    }
}

}  // namespace

// opener_ defaults to the desktop's URL handler, and ShellOpen opens targets only through it.
QtServices::QtServices(QWidget* dialogParent)
    : parent_(dialogParent), opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

QtServices::~QtServices()
{
    // Qt's override cursors stack, so each BeginWaitCursor still outstanding is undone. Otherwise
    // the wait cursor would outlive the service.
    while (waitDepth_ > 0)
        EndWaitCursor();
}

// ---------------------------------------------------------------------------------------
// Message boxes and dialogs

int QtServices::MessageBox(const std::string& text, const std::string& caption, unsigned type, unsigned helpId)
{
    QMessageBox box(parent_.data());
    box.setWindowTitle(caption.empty() ? QStringLiteral("Horavel") : ToQ(caption));
    box.setTextFormat(Qt::PlainText);  // file and place names are never markup
    box.setText(ToQ(text));
    // Names and addresses in a message can be copied from it.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.setIcon(IconFor(type));
    // Each added button is mapped to its answer ID. A box closed without a listed button, for
    // example by the window's close control, gives the cancel answer instead.
    std::map<QAbstractButton*, int> answers;
    QAbstractButton* defaultButton = nullptr;
    QAbstractButton* escapeButton = nullptr;
    for (int answer : MessageBoxButtons(type)) {
        QPushButton* button = box.addButton(ButtonFor(answer));
        answers[button] = answer;
        if (answer == MessageBoxDefaultAnswer(type))
            defaultButton = button;
        if (answer == MessageBoxCancelAnswer(type))
            escapeButton = button;
    }
    // addButton returned a QPushButton, so the cast is exact. If no button matched, null is passed
    // and there is no default.
    box.setDefaultButton(static_cast<QPushButton*>(defaultButton));
    box.setEscapeButton(escapeButton);
    if (helpId != 0 && help_) {
        // The shortcut belongs to the box, so the help key calls help_ only while this box is
        // open.
        auto* shortcut = new QShortcut(QKeySequence::HelpContents, &box);
        QObject::connect(shortcut, &QShortcut::activated, &box, [this, helpId] { help_(helpId); });
    }
    box.exec();
    const auto it = answers.find(box.clickedButton());
    return it != answers.end() ? it->second : MessageBoxCancelAnswer(type);
}

// The dialog runs its own modal loop, and its result is returned unchanged.
int QtServices::DoModal(ModalDialog& dialog) { return dialog.RunModalLoop(); }

void QtServices::Beep() { QApplication::beep(); }

bool QtServices::ShellOpen(const std::string& target)
{
    // ShellOpenFolders limits what may resolve. An unresolved target returns false before anything
    // is opened.
    const std::optional<ShellTarget> resolved = ResolveShellTarget(target, ShellOpenFolders());
    if (!resolved)
        return false;
    // A file becomes a file: URL. Anything else is parsed strictly, so a malformed address is
    // invalid and returns false.
    const QUrl url = resolved->isFile ? QUrl::fromLocalFile(QString::fromStdString(resolved->file.string()))
                                      : QUrl(ToQ(resolved->url), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return opener_ && opener_(url);
}

bool QtServices::ShowHelpPage(const std::filesystem::path& page)
{
    // Over the dialog whose help it is, which would otherwise block it.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_.data();
    // The window is reused only while it belongs to the same owner. Otherwise it is dropped, and a
    // new one is made over the current owner.
    if (helpWindow_ && helpWindow_->parentWidget() != owner) {
        helpWindow_->close();  // goes later
        helpWindow_ = nullptr;
    }
    if (!helpWindow_)
        helpWindow_ = new HelpWindow(*this, owner, helpTexts_ ? helpTexts_() : HelpWindowTexts{});
    return helpWindow_->ShowPage(page);
}

// ---------------------------------------------------------------------------------------
// Choosers

QStringList QtServices::NameFilters(std::string_view filter)
{
    // Each filter becomes "label (patterns)". For example, label "Drawings" with *.dxf and *.dwg
    // gives "Drawings (*.dxf *.dwg)". A label that already ends with that text is kept as it is.
    QStringList out;
    for (const FileFilter& f : ParseFileFilter(filter)) {
        QStringList patterns;
        for (const auto& p : f.patterns)
            patterns << ToQ(p);
        const QString wanted = "(" + patterns.join(' ') + ")";
        const QString label = ToQ(f.label).trimmed();
        // Qt reads the patterns from the last parentheses of the label.
        out << (label.endsWith(wanted) ? label : label + " " + wanted);
    }
    return out;
}

std::optional<fs::path> QtServices::FileDialog(bool save, const FileDialogRequest& request)
{
    FileChooser dialog(parent_.data(), ToQ(request.title), request.overwritePrompt);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // A folder whose name is not UTF-8 cannot be listed: the chooser starts at the nearest one
    // that can, and the rest of the path is proposed with the name, as the program shows it.
    fs::path folder = request.initialFolder;
    fs::path rest;
    // Path parts are moved from folder into rest until folder is valid UTF-8. For example,
    // /home/u/X/sub, where X is not UTF-8, gives folder /home/u and rest X/sub. has_relative_path
    // stops the loop at the root.
    while (!enc::IsValidUtf8(folder.string()) && folder.has_relative_path()) {
        rest = folder.filename() / rest;
        folder = folder.parent_path();
    }
    if (!folder.empty())
        dialog.setDirectory(ToQ(folder.string()));
    if (!request.initialName.empty())
        dialog.selectFile(ToQ(enc::ReadableText((rest / request.initialName).string())));
    const std::string extension = NormaliseExtension(request.defaultExtension);
    if (!extension.empty())
        dialog.setDefaultSuffix(ToQ(extension));
    if (!request.overwritePrompt)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A name found by its shown text wins, because selectedFiles holds the text and not the file's
    // own bytes.
    if (dialog.Found())
        return WithDefaultExtension(*dialog.Found(), extension);
    if (dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // toStdString gives UTF-8, which is what the chooser could list.
    return WithDefaultExtension(fs::path(dialog.selectedFiles().constFirst().toStdString()), extension);
}

double QtServices::ScreenDpiY() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // 96 is used when there is no primary screen.
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont QtServices::ToQFont(const gdi::LogFont& font, double dpiY)
{
    QFont f(ToQ(font.faceName));
    // height is in pixels at dpiY, and its sign is ignored. For example, -16 at 96 dpi gives 16 ×
    // 72 / 96 = 12 points. A height of 0 or a dpi of 0 or less keeps Qt's default size.
    if (font.height != 0 && dpiY > 0)
        f.setPointSizeF(std::abs(font.height) * 72.0 / dpiY);
    // A weight of 0 or less becomes 400; any other weight is clamped to 100..900.
    f.setWeight(static_cast<QFont::Weight>(font.weight <= 0 ? 400 : std::clamp(font.weight, 100, 900)));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

gdi::LogFont QtServices::FromQFont(const QFont& font, double dpiY, const gdi::LogFont& base, int* pointSizeTenths)
{
    // Starting from base keeps every LogFont field that Qt does not supply.
    gdi::LogFont out = base;
    double points = font.pointSizeF();
    // A font sized in pixels is converted to points first; for example, 16 pixels at 96 dpi gives
    // 12 points.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / dpiY;
    // The height is stored negative; for example, 12 points at 96 dpi gives -16. pointSizeTenths
    // would then be 120.
    out.height = -static_cast<int>(std::lround(points * dpiY / 72.0));
    out.weight = font.weight();
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    out.faceName = font.family().toStdString();
    if (pointSizeTenths)
        *pointSizeTenths = static_cast<int>(std::lround(points * 10.0));
    return out;
}

bool QtServices::ChooseFont(FontChoice& choice)
{
    const double dpi = ScreenDpiY();
    // The QFontDialog is embedded without its own buttons, and this dialog adds a colour button
    // and OK/Cancel. The result is read only on OK.
    QDialog dialog(parent_.data());
    dialog.setWindowTitle(choice.title.empty() ? QCoreApplication::translate("QtServices", "Font")
                                               : QString::fromStdString(choice.title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fonts = new QFontDialog(ToQFont(choice.font, dpi), &dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons);
    layout->addWidget(fonts);
    // Enter or Escape in the embedded chooser ends the whole dialog, not only that part.
    QObject::connect(fonts, &QDialog::finished, &dialog, &QDialog::done);

    // The colour goes with the font, as in the desktop's font chooser with effects.
    QColor colour = ToQColor(choice.color);
    auto* row = new QHBoxLayout;
    auto* colourButton = new QPushButton(choice.colorButton.empty()
                                             ? QCoreApplication::translate("QtServices", "&Colour...")
                                             : QString::fromStdString(choice.colorButton),
                                         &dialog);
    colourButton->setObjectName("colour");
    // Captures colour by reference; this is safe to use because it is only called while this
    // function runs dialog.exec().
    const auto showColour = [colourButton, &colour] {
        QPixmap swatch(16, 16);
        swatch.fill(colour);
        colourButton->setIcon(QIcon(swatch));
    };
    showColour();
    QObject::connect(colourButton, &QPushButton::clicked, &dialog, [&dialog, &colour, showColour] {
        // A cancelled colour dialog returns an invalid colour, which leaves the current one in
        // place.
        const QColor picked = QColorDialog::getColor(colour, &dialog);
        if (picked.isValid()) {
            colour = picked;
            showColour();
        }
    });
    row->addWidget(colourButton);
    row->addStretch();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    row->addWidget(buttons);
    layout->addLayout(row);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    if (dialog.exec() != QDialog::Accepted)
        return false;
    // choice.font is passed as the base, so fields the dialog does not show keep their values.
    choice.font = FromQFont(fonts->currentFont(), dpi, choice.font, &choice.pointSizeTenths);
    choice.color = FromQColor(colour);
    return true;
}

bool QtServices::ChooseColor(gdi::COLORREF& color, std::array<gdi::COLORREF, 16>& customColors)
{
    // Only as many slots as both Qt and the array have are used. Qt's custom colours are shared
    // across the application, so they are loaded from customColors first.
    const int count = std::min<int>(QColorDialog::customCount(), static_cast<int>(customColors.size()));
    for (int i = 0; i < count; ++i)
        QColorDialog::setCustomColor(i, ToQColor(customColors[static_cast<size_t>(i)]));
    QColorDialog dialog(ToQColor(color), parent_.data());
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return false;
    color = FromQColor(dialog.selectedColor());
    // Custom colours are copied back only after OK. After a cancel, customColors is left as it
    // was.
    for (int i = 0; i < count; ++i)
        customColors[static_cast<size_t>(i)] = FromQColor(QColorDialog::customColor(i));
    return true;
}

// ---------------------------------------------------------------------------------------
// Clipboard

bool QtServices::SetClipboardImage(const gdi::Image& image, gdi::Size pixelsPerInch)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A negative height counts as 0 here. The pixel buffer must hold exactly width × height
    // entries, or nothing is copied.
    const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(std::max(image.height, 0));
    if (!clipboard || image.IsNull() || image.pixels.size() != count)
        return false;
    // A copied bitmap has no transparency: the alpha byte is ignored.
    QImage q(image.width, image.height, QImage::Format_RGB32);
    if (q.isNull())
        return false;
    // Rows are copied one at a time through scanLine, since the QImage's row stride is its own.
    for (int y = 0; y < image.height; ++y)
        std::copy_n(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width), image.width,
                    reinterpret_cast<std::uint32_t*>(q.scanLine(y)));
    constexpr double kInchesPerMetre = 1000.0 / 25.4;
    // The resolution is recorded only when both axes are positive; for example, 96 gives 3780 dots
    // per metre.
    if (pixelsPerInch.cx > 0 && pixelsPerInch.cy > 0) {
        q.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerInch.cx * kInchesPerMetre)));
        q.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerInch.cy * kInchesPerMetre)));
    }
    clipboard->setImage(q);
    return true;
}

bool QtServices::SetClipboardMetafile(std::string bytes, const std::string& mimeType)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || bytes.empty() || mimeType.empty())
        return false;
    auto data = std::make_unique<QMimeData>();
    data->setData(ToQ(mimeType), QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of the QMimeData, so the unique_ptr gives it up.
    clipboard->setMimeData(data.release());
    return true;
}

// ---------------------------------------------------------------------------------------
// HTTP

HttpResponse QtServices::HttpGet(const std::string& url, int timeoutMs)
{
    // Fetches one address synchronously. The result carries either a body with its status, or a
    // failure kind with a message.
    HttpResponse result;
    const QUrl qurl(ToQ(url), QUrl::StrictMode);
    // Only addresses that IsFetchableUrl accepts, that parse strictly and that have a host are
    // fetched.
    if (!IsFetchableUrl(url) || !qurl.isValid() || qurl.host().isEmpty()) {
        result.failure = HttpFailure::InvalidUrl;
        result.error = "not an http or https address: " + url;
        return result;
    }
    if (!network_)
        network_ = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(qurl);
    // The cache is neither read nor written, so each call fetches fresh data.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A timeout of 0 or less means 30000 ms. setTransferTimeout ends a silence of that length,
    // while the deadline timer limits the whole exchange to the same length.
    const int timeout = timeoutMs > 0 ? timeoutMs : 30000;
    request.setTransferTimeout(timeout);

    // Owning the reply here deletes it on every return path.
    std::unique_ptr<QNetworkReply> reply(network_->get(request));
    QByteArray body;
    bool tooLarge = false;
    bool timedOut = false;
    QEventLoop loop;
    QTimer deadline;  // the whole exchange, not only a silence
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        body += reply->readAll();
        // The limit is checked as data arrives, so an oversized answer is aborted early instead of
        // being read whole.
        if (body.size() > bodyLimit_) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that is already finished will not emit finished again, so the loop would never quit;
    // it is skipped in that case.
    if (!reply->isFinished()) {
        deadline.start(timeout);
        // User input is held back while waiting, but painting and timers still run.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    deadline.stop();
    // Disconnecting first stops the lambdas, which reference locals of this function, from firing
    // during the final read or after return.
    reply->disconnect(&loop);
    if (!tooLarge && reply->isOpen())
        body += reply->readAll();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Also catches data added by the final readAll.
    if (tooLarge || body.size() > bodyLimit_) {
        result.failure = HttpFailure::TooLarge;
        result.error = "the answer is larger than " + std::to_string(bodyLimit_) + " bytes";
        return result;
    }
    const QNetworkReply::NetworkError error = reply->error();
    // Aborting reports OperationCanceledError. Since the too-large case returned above, any cancel
    // left here is reported as a timeout.
    if (timedOut || error == QNetworkReply::OperationCanceledError) {
        result.failure = HttpFailure::Timeout;
        result.error = "no complete answer within " + std::to_string(timeout) + " ms";
        return result;
    }
    // A server that answered with an error status (404...) gave a response: the caller reads
    // the status. Anything else that went wrong, even after a status line, is a failure.
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
                             (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    // For example, a 404 gives ContentNotFoundError with status 404, so the body is returned and
    // the caller reads the status. The same error with status 0 is a failure.
    if (error != QNetworkReply::NoError && !(statusError && result.status != 0)) {
        result.failure = FailureFor(error);
        result.error = reply->errorString().toStdString();
        return result;
    }
    result.body.assign(body.constData(), static_cast<size_t>(body.size()));
    return result;
}

// ---------------------------------------------------------------------------------------
// Cursor, screen, printer

void QtServices::BeginWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Each call pushes one override cursor, and waitDepth_ counts the pushes.
    ++waitDepth_;
}

void QtServices::EndWaitCursor()
{
    // An unmatched End is ignored, so Qt's cursor stack is never popped below what this object
    // pushed.
    if (waitDepth_ == 0)
        return;
    --waitDepth_;
    QGuiApplication::restoreOverrideCursor();
}

ScreenInfo QtServices::GetScreen() const
{
    // Reads the primary screen only. With no screen, present stays false and the other fields keep
    // their defaults.
    ScreenInfo info;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return info;
    info.present = true;
    // geometry() is in device-independent pixels; devicePixelRatio gives the factor to physical
    // pixels.
    info.widthPx = screen->geometry().width();
    info.heightPx = screen->geometry().height();
    info.widthMm = static_cast<int>(std::lround(screen->physicalSize().width()));
    info.heightMm = static_cast<int>(std::lround(screen->physicalSize().height()));
    info.bitsPerPixel = screen->depth();
    info.dpiX = static_cast<int>(std::lround(screen->logicalDotsPerInchX()));
    info.dpiY = static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    info.devicePixelRatio = screen->devicePixelRatio();
    return info;
}

QPrinter& QtServices::Printer()
{
    // Made on the first call, on the default printer when there is one, and kept afterwards, so
    // choices made in PrintSetup carry over to later calls.
    if (!printer_) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        printer_ = defaultPrinter.isNull() ? std::make_unique<QPrinter>(QPrinter::HighResolution)
                                           : std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    }
    return *printer_;
}

PrinterInfo QtServices::GetPrinter()
{
    QPrinter& printer = Printer();
    PrinterInfo info;
    // Output to a PDF file is no printer.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.isValid()) {
        info.name = printer.printerName().toStdString();
        info.driverName = QPrinterInfo::printerInfo(printer.printerName()).makeAndModel().toStdString();
    }
    // Paper size comes from the full page rect and the printable size from the margins-reduced
    // rect, both in millimetres. One resolution serves both axes.
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = printer.pageRect(QPrinter::Millimeter);
    info.paperWidthMm = static_cast<int>(std::lround(paper.width()));
    info.paperHeightMm = static_cast<int>(std::lround(paper.height()));
    info.printableWidthMm = static_cast<int>(std::lround(printable.width()));
    info.printableHeightMm = static_cast<int>(std::lround(printable.height()));
    info.dpiX = printer.resolution();
    info.dpiY = printer.resolution();
    // Becomes true only after an accepted PrintSetup, and stays true for the life of this object.
    info.paperChosen = paperChosen_;
    return info;
}

bool QtServices::PrintSetup()
{
    // The dialog edits the shared printer directly; cancelling leaves paperChosen_ as it was.
    PrintSetupDialog dialog(Printer(), parent_.data());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    paperChosen_ = true;
    return true;
}

/*
 * Exercises the Qt implementation of the platform services by driving real Qt widgets: message
 * boxes, shell opening, the help window, the file, font and colour choosers, the clipboard, HTTP
 * fetching, the wait cursor, the screen and printer, and modal dialogs. Each chooser blocks inside
 * its own event loop. So a test first arms WhenModal with the action to take, and only then makes
 * the blocking call; the polling timer fires inside that loop and answers the dialog. HTTP cases
 * run against a local TestServer whose replies are picked by request path. ShellOpen and the help
 * window are observed through a URL opener that the tests replace.
 */
#include "platform/qt/HelpWindow.h"
#include "platform/qt/PrintSetupDialog.h"
#include "platform/qt/QtServices.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QComboBox>
#include <QPrinter>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// Acts on the next modal dialog of type T as soon as it shows (gives up after 10 s).
template <typename T>
void WhenModal(std::function<void(T*)> act)
{
    // The timer has no parent and deletes itself with deleteLater once it stops, so it outlives
    // this call and keeps polling while the caller blocks in the dialog's exec. WhenModal must
    // therefore be called before the call that opens the dialog.
    auto* timer = new QTimer;
    // Shared so that every copy of the lambda reads the same start time.
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, started] {
        // qobject_cast yields null for a modal widget of another class, so such a widget is
        // ignored like no widget at all.
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        // Each 5 ms tick without a matching dialog returns early until 10000 ms have passed. After
        // that the timer stops and act is never called.
        if (!dialog && started->elapsed() < 10000)
            return;
        timer->stop();
        timer->deleteLater();
        if (dialog)
            act(dialog);
    });
    timer->start(5);
}

TEST(QtServices, MessageBoxesMapTypesToButtonsIconsAndAnswers)
{
    QtServices services;
    struct Row {
        unsigned type;
        Qt::Key key;
        QMessageBox::Icon icon;
        int answer;
    };
    // Each row gives the flags, the key pressed, and the expected icon and answer. Return picks
    // the default button and Escape the cancelling one: MB_YESNO answers IDYES on Return but IDNO
    // with MB_DEFBUTTON2, and MB_YESNOCANCEL with MB_DEFBUTTON3 answers IDCANCEL.
    const Row rows[] = {
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, Qt::Key_Return, QMessageBox::Question, IDNO},
        {MB_YESNO | MB_ICONQUESTION, Qt::Key_Return, QMessageBox::Question, IDYES},
        {MB_YESNO, Qt::Key_Escape, QMessageBox::NoIcon, IDNO},
        {MB_OKCANCEL | MB_ICONWARNING, Qt::Key_Escape, QMessageBox::Warning, IDCANCEL},
        {MB_OK | MB_ICONERROR, Qt::Key_Return, QMessageBox::Critical, IDOK},
        {MB_YESNOCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON3, Qt::Key_Return, QMessageBox::Information, IDCANCEL},
        {MB_RETRYCANCEL, Qt::Key_Return, QMessageBox::NoIcon, IDRETRY},
    };
    for (const Row& row : rows) {
        QString seenText, seenTitle;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        qsizetype buttons = 0;
        // Everything is captured before the key press, since the press closes the box and ends
        // MessageBox.
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            seenText = box->text();
            seenTitle = box->windowTitle();
            seenIcon = box->icon();
            buttons = box->buttons().size();
            QTest::keyClick(box, row.key);
        });
        // The text holds markup and an ampersand, and it must come back exactly as given.
        const int answer = services.MessageBox("Fichier <b>x</b> & co", "Question :", row.type);
        EXPECT_EQ(answer, row.answer) << std::hex << row.type;
        EXPECT_EQ(seenIcon, row.icon) << std::hex << row.type;
        // The number of buttons shown must match what MessageBoxButtons gives for the same flags.
        EXPECT_EQ(static_cast<size_t>(buttons), MessageBoxButtons(row.type).size());
        EXPECT_EQ(seenText, "Fichier <b>x</b> & co");
        EXPECT_EQ(seenTitle, "Question :");
    }
}

TEST(QtServices, HelpKeyInAMessageBoxCallsTheHelpHandler)
{
    QtServices services;
    unsigned asked = 0;
    services.SetHelpHandler([&](unsigned id) { asked = id; });
    WhenModal<QMessageBox>([](QMessageBox* box) {
        box->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));  // the help key belongs to the active box
        QTest::keyClick(box, Qt::Key_F1);
        box->button(QMessageBox::Ok)->click();
    });
    // The fourth argument is the id handed to the help handler when F1 is pressed. The box is then
    // closed with OK, so the answer is IDOK.
    EXPECT_EQ(services.MessageBox("Aide ?", "", MB_OK, 0x20000 + 184), IDOK);
    EXPECT_EQ(asked, 0x20000u + 184);
}

TEST(QtServices, ShellOpenHandsOnlyAcceptedTargetsToTheDesktop)
{
    TempDir dir;
    testsupport::WriteFileBytes(dir / "contents.html", "<html/>");
    QtServices services;
    std::vector<QUrl> opened;
    services.SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Only files under these folders may be opened; the web and mail addresses below are accepted
    // without any folder.
    services.SetShellOpenFolders({dir.path()});
    EXPECT_TRUE(services.ShellOpen("https://example.org/download/"));
    EXPECT_TRUE(services.ShellOpen("mailto:someone@example.org?subject=[Horavel%202.0.1]"));
    EXPECT_TRUE(services.ShellOpen((dir / "contents.html").string()));
    // A file URL, an absolute path outside the folders and a missing file inside the folder are
    // all refused without reaching the opener. That is why only three URLs are recorded.
    EXPECT_FALSE(services.ShellOpen("file:///etc/passwd"));
    EXPECT_FALSE(services.ShellOpen("/etc/passwd"));
    EXPECT_FALSE(services.ShellOpen((dir / "missing.html").string()));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].host(), "example.org");
    EXPECT_EQ(opened[1].scheme(), "mailto");
    EXPECT_TRUE(opened[2].isLocalFile());
    // The local file reaches the opener as a file URL to its canonical path.
    EXPECT_EQ(opened[2].toLocalFile().toStdString(), fs::canonical(dir / "contents.html").string());

    services.SetUrlOpener([](const QUrl&) { return false; });  // the desktop could not open it
    // ShellOpen passes on the opener's failure.
    EXPECT_FALSE(services.ShellOpen("https://example.org/"));
}

TEST(QtServices, TheHelpWindowShowsPagesOfTheAllowedFoldersAndFollowsTheirLinks)
{
    TempDir dir;
    testsupport::WriteFileBytes(dir / "contents.html",
                                "<html><head><title>Aide</title></head><body><a href=\"page.html\">page</a></body></html>");
    testsupport::WriteFileBytes(dir / "page.html", "<html><head><title>Page</title></head><body>.</body></html>");
    QWidget frame;
    QtServices services(&frame);
    std::vector<QUrl> opened;
    services.SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    services.SetShellOpenFolders({dir.path()});
    // A page outside the allowed folders is refused.
    EXPECT_FALSE(services.ShowHelpPage("/etc/passwd"));
    ASSERT_TRUE(services.ShowHelpPage(dir / "contents.html"));
    // The window is created as a child of the widget given to the services, which is how the test
    // finds it. Its title comes from the page's title element.
    auto* window = frame.findChild<HelpWindow*>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Aide");

    // A page of the folder is followed in the window, a file elsewhere is not, and a web
    // address goes to the desktop.
    emit window->Browser().anchorClicked(QUrl("page.html"));
    // The relative link resolves against the current page's folder, so page.html opens in the same
    // window.
    EXPECT_EQ(window->windowTitle().toStdString(), "Page");
    emit window->Browser().anchorClicked(QUrl("file:///etc/passwd"));
    // The file URL outside the folder is not followed, so the title stays.
    EXPECT_EQ(window->windowTitle().toStdString(), "Page");
    emit window->Browser().anchorClicked(QUrl("https://example.org/"));
    // Only the web address reached the opener.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].host(), "example.org");

    // Back and Forward go through the pages seen, and are offered only when there is one.
    EXPECT_FALSE(window->ForwardButton().isEnabled());
    // After one followed link, Back is enabled and Forward is not; going back reverses that.
    ASSERT_TRUE(window->BackButton().isEnabled());
    window->BackButton().click();
    EXPECT_EQ(window->windowTitle().toStdString(), "Aide");
    EXPECT_FALSE(window->BackButton().isEnabled());
    ASSERT_TRUE(window->ForwardButton().isEnabled());
    window->ForwardButton().click();
    EXPECT_EQ(window->windowTitle().toStdString(), "Page");

    // A text file of the folder (the trace file) keeps its lines and blanks.
    const std::string trace = "a  <b>\n    c & d\n";
    testsupport::WriteFileBytes(dir / "HoravelTraces.txt", trace);
    ASSERT_TRUE(services.ShowHelpPage(dir / "HoravelTraces.txt"));
    // toPlainText drops the final newline, hence the appended one. The double spaces, the literal
    // <b> and the ampersand all survive, so the file is not read as HTML.
    EXPECT_EQ(window->Browser().toPlainText().toStdString() + "\n", trace);
    // A text file has no title element, so the window shows its file name.
    EXPECT_EQ(window->windowTitle().toStdString(), "HoravelTraces.txt");
}

TEST(QtServices, TheHelpWindowNarrowsPicturesWiderThanItself)
{
    TempDir dir;
    // The 1500 by 300 size gives a 5 to 1 ratio that the narrowed picture must keep; the 200 by
    // 100 picture is the one expected to stay as it is.
    QImage wide(1500, 300, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    ASSERT_TRUE(wide.save(QString::fromStdString((dir / "wide.png").string())));
    QImage small(200, 100, QImage::Format_RGB32);
    small.fill(Qt::darkRed);
    ASSERT_TRUE(small.save(QString::fromStdString((dir / "small.png").string())));
    // The left margin moves the wide picture right, so the fit checked below includes that margin.
    testsupport::WriteFileBytes(dir / "page.html",
                                "<html><body><p style=\"margin-left: 60px\"><img src=\"wide.png\"></p>"
                                "<p><img src=\"small.png\"></p></body></html>");
    QWidget frame;
    QtServices services(&frame);
    services.SetShellOpenFolders({dir.path()});
    ASSERT_TRUE(services.ShowHelpPage(dir / "page.html"));
    auto* window = frame.findChild<HelpWindow*>();
    ASSERT_NE(window, nullptr);
    QTextBrowser& browser = window->Browser();
    // Lets the window lay out and size its pictures before they are measured.
    QApplication::processEvents();
    // Collects the width and height set on each image fragment, in document order, so index 0 is
    // the wide picture and index 1 the small one.
    const auto sizes = [&] {
        std::vector<QSizeF> out;
        for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (const QTextImageFormat f = it.fragment().charFormat().toImageFormat(); f.isValid())
                    out.emplace_back(f.width(), f.height());
        return out;
    };
    const int room = browser.viewport()->width();
    std::vector<QSizeF> shown = sizes();
    ASSERT_EQ(shown.size(), 2u);
    // The whole document, margin included, must fit the viewport width.
    EXPECT_LE(browser.document()->idealWidth(), room);
    EXPECT_NEAR(shown[0].height(), shown[0].width() / 5, 1.0);  // in proportion
    // A picture that already fits keeps its own size.
    EXPECT_EQ(shown[1], QSizeF(200, 100));

    // A narrower window narrows the picture again.
    window->resize(500, 400);
    QApplication::processEvents();
    shown = sizes();
    EXPECT_LE(browser.document()->idealWidth(), browser.viewport()->width());
    // The window shrank to 500 pixels wide, so the picture must shrink well below its first width
    // too.
    EXPECT_LT(shown[0].width(), room - 250);
}

TEST(QtServices, FileChoosersUseFiltersFoldersAndDefaultExtensions)
{
    // A filter string is pairs of description and pattern, ended by an empty pair. A description
    // already holding its pattern is kept. Otherwise the pattern is added in parentheses, with ';'
    // becoming a space and a trailing blank dropped, as 'Images' gives 'Images (*.png *.jpg)'.
    // 'Tout (tout)' still gets '(*.*)' because its parentheses do not hold the pattern.
    EXPECT_EQ(QtServices::NameFilters("Cadrans (*.cds)|*.cds||"), QStringList{"Cadrans (*.cds)"});
    EXPECT_EQ(QtServices::NameFilters("EMF Enhanced Windows Metafile |*.emf||"),
              QStringList{"EMF Enhanced Windows Metafile (*.emf)"});
    EXPECT_EQ(QtServices::NameFilters("Images|*.png;*.jpg|Tout (tout)|*.*||"),
              (QStringList{"Images (*.png *.jpg)", "Tout (tout) (*.*)"}));

    TempDir dir;
    testsupport::WriteFileBytes(dir / "LIEUX.DBL", "$VERSION 6\n");
    QtServices services;

    FileDialogRequest save{"Exporter", "DXF Autocad Drawing Interchange File Format |*.dxf||", dir.path(), "cadran",
                           "*.dxf", true};
    QStringList filters;
    QString folder;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        filters = d->nameFilters();
        folder = d->directory().absolutePath();
        d->selectFile((dir / "vue").c_str());
        static_cast<QDialog*>(d)->accept();
    });
    // The chooser returned 'vue' with no extension, and the default extension adds '.dxf'. The
    // dialog had opened on the requested folder with the converted filter.
    EXPECT_EQ(services.GetSaveFileName(save), dir / "vue.dxf");
    EXPECT_EQ(filters, QStringList{"DXF Autocad Drawing Interchange File Format (*.dxf)"});
    EXPECT_EQ(folder.toStdString(), dir.path().string());

    FileDialogRequest open{"", "Fichier des lieux Horavel (*.dbl)|*.dbl||", dir.path(), "", ".dbl", true};
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        // Open requests use a chooser limited to existing files; rejecting it gives nullopt.
        EXPECT_EQ(d->fileMode(), QFileDialog::ExistingFile);
        d->selectFile((dir / "LIEUX.DBL").c_str());
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_EQ(services.GetOpenFileName(open), dir / "LIEUX.DBL");
    WhenModal<QFileDialog>([](QFileDialog* d) { d->reject(); });
    EXPECT_EQ(services.GetOpenFileName(open), std::nullopt);

    // Names that are not UTF-8, which the chooser neither lists nor gives back: the name is
    // proposed as the program shows it, and taken back to the file's own bytes.
    std::filesystem::create_directories(dir / "d\xe9j");
    // Both the folder and the file name carry a byte that is not valid UTF-8.
    const std::filesystem::path own = dir / "d\xe9j" / "caf\xe9.cds";
    testsupport::WriteFileBytes(own, "x");
    FileDialogRequest saveAs{"", "Cadrans (*.cds)|*.cds||", own.parent_path(), own.filename().string(), ".cds", true};
    QString proposed;
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        proposed = d->selectedFiles().value(0);
        // The file exists, so accepting the save asks whether to replace it. This second watcher,
        // armed from inside the first, answers Yes to that box.
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });  // replace it
        static_cast<QDialog*>(d)->accept();
    });
    // Saving gives back the path with the file's own bytes, not the displayed form.
    EXPECT_EQ(services.GetSaveFileName(saveAs), own);
    // The chooser was offered the name in its UTF-8 form.
    EXPECT_EQ(proposed.toStdString(), (dir / "d\u00e9j" / "caf\u00e9.cds").string());
    WhenModal<QFileDialog>([&](QFileDialog* d) {
        d->selectFile(QString::fromStdString((dir / "d\u00e9j" / "caf\u00e9.cds").string()));
        static_cast<QDialog*>(d)->accept();
    });
    // Picking the UTF-8 form in an open chooser also maps back to the file's own bytes.
    EXPECT_EQ(services.GetOpenFileName(open), own);
}

TEST(QtServices, FontDescriptionsConvertBothWays)
{
    gdi::LogFont base;
    base.faceName = "Liberation Serif";
    base.height = -16;
    base.weight = gdi::FW_BOLD;
    base.italic = true;
    base.underline = true;
    base.escapement = 900;
    // At 96 dpi a height of -16 pixels is 16 * 72 / 96 = 12 points.
    const QFont q = QtServices::ToQFont(base, 96);
    EXPECT_DOUBLE_EQ(q.pointSizeF(), 12.0);
    EXPECT_EQ(q.weight(), QFont::Bold);
    EXPECT_TRUE(q.italic());
    EXPECT_EQ(q.family(), "Liberation Serif");
    int tenths = 0;
    // Converting back with base as the starting point gives base again, even its escapement, which
    // a QFont does not hold. tenths receives the size in tenths of a point: 120 for 12.
    const gdi::LogFont back = QtServices::FromQFont(q, 96, base, &tenths);
    EXPECT_EQ(back, base);
    EXPECT_EQ(tenths, 120);
    // At 120 dpi, 10 points are 17 pixels (16.67 rounded).
    QFont ten("Liberation Sans");
    ten.setPointSize(10);
    EXPECT_EQ(QtServices::FromQFont(ten, 120, gdi::LogFont{}, &tenths).height, -17);
    EXPECT_EQ(tenths, 100);
}

TEST(QtServices, FontChooserReturnsTheFontAndItsColour)
{
    QtServices services;
    FontChoice choice;
    choice.font.faceName = "Liberation Sans";
    choice.font.height = -16;
    choice.color = gdi::RGB(200, 0, 0);
    choice.title = "Police";
    choice.colorButton = "&Couleur...";
    // The chooser is a QDialog holding a QFontDialog and a button named 'colour' that carries the
    // given caption.
    WhenModal<QDialog>([](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), "Police");
        EXPECT_NE(d->findChild<QPushButton*>("colour"), nullptr);
        EXPECT_EQ(d->findChild<QPushButton*>("colour")->text(), "&Couleur...");
        auto* fonts = d->findChild<QFontDialog*>();
        ASSERT_NE(fonts, nullptr);
        QFont f("Liberation Mono");
        f.setPointSize(18);
        f.setItalic(true);
        fonts->setCurrentFont(f);
        // Accepting the outer dialog takes the font set in the inner one.
        d->accept();
    });
    ASSERT_TRUE(services.ChooseFont(choice));
    EXPECT_EQ(choice.font.faceName, "Liberation Mono");
    EXPECT_EQ(choice.pointSizeTenths, 180);
    // The height is minus the pixels in 18 points at the screen's logical dpi, which is -24 at 96
    // dpi.
    EXPECT_EQ(choice.font.height, -QApplication::primaryScreen()->logicalDotsPerInchY() * 18 / 72);
    EXPECT_TRUE(choice.font.italic);
    // The colour button was not used, so the colour is the one passed in.
    EXPECT_EQ(choice.color, gdi::RGB(200, 0, 0));

    // Escape inside the chooser cancels the whole dialog and changes nothing.
    const FontChoice before = choice;
    WhenModal<QDialog>([](QDialog* d) { QTest::keyClick(d->findChild<QFontDialog*>(), Qt::Key_Escape); });
    // The key goes to the inner QFontDialog, yet the outer call returns false.
    EXPECT_FALSE(services.ChooseFont(choice));
    EXPECT_EQ(choice.font, before.font);
}

TEST(QtServices, ColourChooserReturnsColourAndCustomColours)
{
    QtServices services;
    gdi::COLORREF colour = gdi::RGB(1, 2, 3);
    std::array<gdi::COLORREF, 16> custom{};
    custom[2] = gdi::RGB(40, 50, 60);
    QColor initial;
    // The dialog starts on the given colour. The custom array is copied into QColorDialog's shared
    // custom colours before it opens and read back after it closes.
    WhenModal<QColorDialog>([&](QColorDialog* d) {
        initial = d->currentColor();
        EXPECT_EQ(QColorDialog::customColor(2), QColor(40, 50, 60));
        QColorDialog::setCustomColor(5, QColor(7, 8, 9));
        d->setCurrentColor(QColor(10, 20, 30));
        d->accept();
    });
    ASSERT_TRUE(services.ChooseColor(colour, custom));
    EXPECT_EQ(initial, QColor(1, 2, 3));
    EXPECT_EQ(colour, gdi::RGB(10, 20, 30));
    EXPECT_EQ(custom[5], gdi::RGB(7, 8, 9));

    // Rejecting returns false and leaves the colour as the last accepted one.
    WhenModal<QColorDialog>([](QColorDialog* d) { d->reject(); });
    EXPECT_FALSE(services.ChooseColor(colour, custom));
    EXPECT_EQ(colour, gdi::RGB(10, 20, 30));
}

TEST(QtServices, ClipboardTakesImagesAndMetafiles)
{
    QtServices services;
    // Pixels are 32-bit values with red in bits 16 to 23, as 0x00FF0000 coming out red shows. The
    // top byte is 0 in three of them.
    const gdi::Image image{2, 2, {0x00FF0000u, 0xFF00FF00u, 0x000000FFu, 0x00FFFFFFu}};
    ASSERT_TRUE(services.SetClipboardImage(image));
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(2, 2));
    EXPECT_EQ(copied.pixelColor(0, 0), QColor(255, 0, 0));  // no alpha: the copy is opaque
    EXPECT_EQ(copied.pixelColor(1, 1), QColor(255, 255, 255));
    EXPECT_FALSE(services.SetClipboardImage(gdi::Image{2, 2, {1, 2, 3}}));  // pixels missing

    // The bytes must reach the clipboard unchanged under the image/x-emf type.
    const std::string emf("\x01\x00\x00\x00\x6C\x00\x00\x00", 8);
    ASSERT_TRUE(services.SetClipboardMetafile(emf));
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("image/x-emf").toStdString(), emf);
}

// A small web server answering by path.
class TestServer {
public:
    // Listens on a port the system picks on the local host; Url reads that port back.
    TestServer()
    {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // Drains every pending connection, since one newConnection signal may stand for
            // several.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // peek leaves the bytes in the socket, so a request arriving in pieces is read
                    // again on the next readyRead. Only once the blank line ending the headers has
                    // come is it consumed.
                    const QByteArray request = socket->peek(8192);
                    if (!request.contains("\r\n\r\n"))
                        return;
                    socket->readAll();
                    // The path is the second space-separated token of the request line, as '/ok'
                    // in 'GET /ok HTTP/1.1'.
                    const QByteArray path = request.split(' ').value(1);
                    if (path == "/ok")
                        Reply(socket, "200 OK", "SOFTWARE_UPDATE_INFORMATION 1\r\nVERSION 2 0 1 42\r\n");
                    else if (path == "/missing")
                        Reply(socket, "404 Not Found", "ERROR 404 not here\r\n");
                    else if (path == "/big")
                        Reply(socket, "200 OK", QByteArray(5000, 'x'));
                    else if (path == "/cut") {
                        // Declares 100 bytes but sends only 9 before closing, which is a body cut
                        // short.
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\nonly ten.");
                        socket->flush();
                        socket->disconnectFromHost();
                    }
                    // "/silent": no answer at all
                });
                // Each socket deletes itself once the connection ends.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    std::string Url(const char* path) const
    {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

private:
    // Writes a complete response with an exact Content-Length, then closes the connection after
    // flushing.
    static void Reply(QTcpSocket* socket, const QByteArray& status, const QByteArray& body)
    {
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->flush();
        socket->disconnectFromHost();
    }
    QTcpServer server_;
};

TEST(QtServices, HttpGetReportsStatusBodyAndFailures)
{
    TestServer server;
    QtServices services;
    // Bodies above 1000 bytes are rejected, and /big sends 5000.
    services.SetHttpBodyLimit(1000);

    HttpResponse ok = services.HttpGet(server.Url("/ok"), 5000);
    EXPECT_TRUE(ok.Ok()) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "SOFTWARE_UPDATE_INFORMATION 1\r\nVERSION 2 0 1 42\r\n");

    HttpResponse missing = services.HttpGet(server.Url("/missing"), 5000);
    EXPECT_TRUE(missing.Ok()) << missing.error;  // the server answered
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "ERROR 404 not here\r\n");

    EXPECT_EQ(services.HttpGet(server.Url("/big"), 5000).failure, HttpFailure::TooLarge);
    const HttpResponse cut = services.HttpGet(server.Url("/cut"), 5000);
    EXPECT_FALSE(cut.Ok()) << "a truncated body must not pass for a page";
    EXPECT_TRUE(cut.body.empty());
    // /silent never answers, so the 300 ms limit runs out.
    EXPECT_EQ(services.HttpGet(server.Url("/silent"), 300).failure, HttpFailure::Timeout);
    // A file URL and an address with no scheme are both refused as invalid.
    EXPECT_EQ(services.HttpGet("file:///etc/passwd", 300).failure, HttpFailure::InvalidUrl);
    EXPECT_EQ(services.HttpGet("127.0.0.1/ok", 300).failure, HttpFailure::InvalidUrl);

    // Listening and then closing gives a port number with no listener for the request below.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(closed.serverPort()) + "/";
    closed.close();
    EXPECT_EQ(services.HttpGet(refusedUrl, 5000).failure, HttpFailure::ConnectionFailed);
}

TEST(QtServices, WaitCursorNestsAndComesBack)
{
    // WaitCursor goes through the global services, so the Qt services are installed for this test
    // and the previous ones are put back at its end.
    auto previous = SetServices(std::make_unique<QtServices>());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            // The inner cursor ends here, yet the outer one must still show.
            WaitCursor inner;
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    GetServices().EndWaitCursor();  // unbalanced: ignored, nobody else's cursor is popped
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetServices(std::move(previous));
}

TEST(QtServices, ScreenAndTheSharedPrinter)
{
    QtServices services;
    const ScreenInfo screen = services.GetScreen();
    EXPECT_TRUE(screen.present);
    EXPECT_GT(screen.widthPx, 0);
    EXPECT_GT(screen.dpiY, 0);

    const PrinterInfo printer = services.GetPrinter();
    // A printer counts as present exactly when Qt knows a default printer. Paper sizes are checked
    // either way.
    EXPECT_EQ(printer.IsPresent(), !QPrinterInfo::defaultPrinter().isNull());
    EXPECT_GT(printer.paperWidthMm, 100);
    EXPECT_GT(printer.paperHeightMm, printer.paperWidthMm);
    EXPECT_LE(printer.printableWidthMm, printer.paperWidthMm);
    EXPECT_GT(printer.dpiX, 0);

    // Print setup is the page setup of the one application printer: printer, paper and
    // orientation, which OK gives to the printer and Cancel leaves as they were.
    const QPageSize paper = services.Printer().pageLayout().pageSize();
    // Set by the handler when the dialog offers several papers, starts in portrait and lists every
    // printer Qt knows.
    bool offered = false;
    // Makes the handler for one PrintSetup: it picks A3 in landscape, then accepts or rejects. A
    // modal of any other class is rejected so it cannot block the test.
    const auto choose = [&](bool ok) {
        return [&, ok](QDialog* dialog) {
            auto* d = qobject_cast<PrintSetupDialog*>(dialog);
            if (!d) {
                dialog->reject();
                return;
            }
            offered = d->Papers().count() > 1 && d->Portrait().isChecked() &&
                      d->Printers().count() == QPrinterInfo::availablePrinterNames().size();
            d->Papers().setCurrentIndex(d->Papers().findText(QPageSize(QPageSize::A3).name()));
            d->Landscape().setChecked(true);
            ok ? d->accept() : d->reject();
        };
    };
    WhenModal<QDialog>(choose(false));
    EXPECT_FALSE(services.PrintSetup());
    EXPECT_TRUE(offered);
    // Cancel leaves the printer's page size, the chosen flag and the portrait orientation as they
    // were.
    EXPECT_TRUE(services.Printer().pageLayout().pageSize().isEquivalentTo(paper));
    EXPECT_FALSE(services.GetPrinter().paperChosen);
    EXPECT_LT(services.GetPrinter().paperWidthMm, services.GetPrinter().paperHeightMm);
    WhenModal<QDialog>(choose(true));
    EXPECT_TRUE(services.PrintSetup());
    EXPECT_EQ(services.GetPrinter().paperWidthMm, 420);  // A3 on its side
    EXPECT_EQ(services.GetPrinter().paperHeightMm, 297);
    EXPECT_TRUE(services.GetPrinter().paperChosen);  // the sheet, even with no printer
}

// A ModalDialog whose loop only counts its runs and answers IDOK.
class CountingDialog : public ModalDialog {
public:
    int TemplateId() const override { return 232; }
    int RunModalLoop() override { return ++runs, IDOK; }
    int runs = 0;
};

TEST(QtServices, NestedDialogsRunForReal)
{
    QtServices services;
    CountingDialog about;
    // DoModal runs the dialog's own loop once and returns its result.
    EXPECT_EQ(services.DoModal(about), IDOK);
    EXPECT_EQ(about.runs, 1);
}

}  // namespace

/*
 * Maps numeric ids to pictures built in as resources. Two CSV indexes are read once, on first use,
 * into static maps. The loaders look up an id and build a pixmap, image or icon from the resource
 * path. For screens with a pixel ratio above 1, the picture is drawn again from the SVG of the
 * same name, at the screen's pixels. `MapToDialogColours` recolours a loaded bitmap's key colour
 * and its three greys to a palette.
 */
#include "app/qt/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The fields of one line of a CSV file (double quotes around fields, "" for a quote).
std::vector<QString> CsvFields(const QString& line)
{
    // Starts with one empty field, so an empty line gives one field and `a,,b` gives three. For
    // example, `1,"x ""y"", z"` gives `1` and `x "y", z`. Quotes are never kept except as a
    // doubled quote inside quotes, and fields are not trimmed.
    std::vector<QString> fields(1);
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// id (column idColumn) -> resource path of the file (column fileColumn, or "<id>.png").
std::map<int, QString> ReadIndex(const QString& folder, const QString& csv, int idColumn, int fileColumn)
{
    std::map<int, QString> index;
    QFile file(folder + csv);
    // An unreadable file yields an empty map, so every lookup in it fails.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return index;
    // The first line holds column names and is skipped.
    file.readLine();  // column names
    while (!file.atEnd()) {
        const std::vector<QString> fields = CsvFields(QString::fromUtf8(file.readLine()).trimmed());
        // Skips lines too short to hold both columns. With `fileColumn` at -1, only the id column
        // must exist.
        if (static_cast<int>(fields.size()) <= std::max(idColumn, fileColumn))
            continue;
        bool ok = false;
        const int id = fields[idColumn].toInt(&ok);
        // Lines whose id is not a number are dropped, and `emplace` keeps the first line for a
        // repeated id. Without a file column, the id text names the file, so an id field of `7`
        // gives `:/images/toolbar/7.png`.
        if (ok)
            index.emplace(id, folder + (fileColumn >= 0 ? fields[fileColumn] : fields[idColumn] + ".png"));
    }
    return index;
}

const std::map<int, QString>& Bitmaps()
{
    // Built on the first call and never again, so every later lookup uses the same map.
    static const std::map<int, QString> index = ReadIndex(":/images/", "pictures.csv", 0, 1);
    return index;
}

const std::map<int, QString>& ToolbarIcons()
{
    static const std::map<int, QString> index = ReadIndex(":/images/toolbar/", "index.csv", 1, -1);
    return index;
}

QPixmap Lookup(const std::map<int, QString>& index, int id)
{
    const auto found = index.find(id);
    // An unknown id gives a null pixmap, and so does a listed file that cannot be loaded.
    return found == index.end() ? QPixmap() : QPixmap(found->second);
}

}  // namespace

QPixmap LoadBitmapResource(int resourceId) { return Lookup(Bitmaps(), resourceId); }

QImage LoadBitmapImage(int resourceId)
{
    const auto found = Bitmaps().find(resourceId);
    return found == Bitmaps().end() ? QImage() : QImage(found->second);
}

QImage RenderBitmapResource(int resourceId, QSize devicePixels)
{
    const auto found = Bitmaps().find(resourceId);
    // An empty target size returns a null image without touching the renderer.
    if (found == Bitmaps().end() || devicePixels.isEmpty())
        return {};
    QString drawing = found->second;
    // Swaps the last four characters of the bitmap's path for `.svg`, so `a/b.png` becomes
    // `a/b.svg`. The drawing is looked for next to the bitmap under the same base name.
    drawing.replace(drawing.size() - 4, 4, QStringLiteral(".svg"));
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid())
        return {};
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawing is stretched over the whole image, whatever its own aspect.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(devicePixels)));
    return image;
}

QPixmap LoadBitmapResource(int resourceId, double devicePixelRatio)
{
    QPixmap bitmap = LoadBitmapResource(resourceId);
    if (devicePixelRatio <= 1.0 || bitmap.isNull())
        return bitmap;
    // The target is the bitmap's size times the ratio, so a 32×32 bitmap at ratio 1.5 is drawn
    // over 48×48 pixels. Without a drawing, the plain bitmap is returned.
    const QImage drawn = RenderBitmapResource(resourceId, (QSizeF(bitmap.size()) * devicePixelRatio).toSize());
    if (drawn.isNull())
        return bitmap;
    QPixmap sharp = QPixmap::fromImage(drawn);
    // Setting the ratio keeps the pixmap's logical size equal to the bitmap's, so layouts do not
    // change.
    sharp.setDevicePixelRatio(devicePixelRatio);
    return sharp;
}

QIcon LoadBitmapIcon(int resourceId)
{
    QIcon icon;
    // At ratio 2, a picture without a drawing adds the plain bitmap a second time.
    for (const double ratio : {1.0, 2.0})
        if (const QPixmap picture = LoadBitmapResource(resourceId, ratio); !picture.isNull())
            icon.addPixmap(picture);
    return icon;
}

QPixmap LoadToolbarBitmap(int commandId) { return Lookup(ToolbarIcons(), commandId); }

QPixmap LoadApplicationIcon() { return QPixmap(":/images/horavel_256.png"); }

QImage MapToDialogColours(const QImage& image, const QPalette& palette)
{
    if (image.isNull())
        return image;
    // Converting to ARGB32 lets every pixel be compared as one 32-bit value, alpha included. The
    // greys are opaque, so only opaque pixels of those greys are recoloured.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, 0);
    const QRgb window = palette.color(QPalette::Window).rgba();
    const std::pair<QRgb, QRgb> greys[] = {
        {qRgb(128, 128, 128), palette.color(QPalette::Dark).rgba()},
        {qRgb(192, 192, 192), palette.color(QPalette::Button).rgba()},
        {qRgb(223, 223, 223), palette.color(QPalette::Light).rgba()},
    };
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            // The key is tested first, so a key colour equal to one of the greys still becomes the
            // window colour.
            if (pixel == key) {
                line[x] = window;
                continue;
            }
            for (const auto& [grey, colour] : greys) {
                if (pixel == grey) {
                    line[x] = colour;
                    break;
                }
            }
        }
    }
    return out;
}

/*
 * A picture control that takes the place of a placeholder in its host. The Create functions place
 * it, load a picture from a file or a resource, and report whether one loaded. Pictures marked
 * transparent take the dialog's colours, and paintEvent redraws resource pictures at the screen's
 * pixel size.
 */
#include "app/qt/CBitmapCtrl.h"

#include "app/qt/ControlHost.h"
#include "app/qt/Pictures.h"

#include <QImage>
#include <QPainter>

CBitmapCtrl::CBitmapCtrl() = default;

CBitmapCtrl::~CBitmapCtrl() = default;

bool CBitmapCtrl::Place(ControlHost& parent, int id, int placeholderId, bool transparent)
{
    // Nothing is recorded when the host cannot replace the placeholder, and a placed control is
    // left disabled.
    if (!parent.ReplacePlaceholder(placeholderId, *this, id))
        return false;
    placeholderId_ = placeholderId;
    transparent_ = transparent;
    setEnabled(false);
    return true;
}

void CBitmapCtrl::SetPicture(QImage image)
{
    // Colours are mapped to the parent's palette, or to the control's own when there is no parent.
    if (transparent_ && !image.isNull())
        image = MapToDialogColours(image, parentWidget() ? parentWidget()->palette() : palette());
    bitmap_ = QPixmap::fromImage(image);
    update();
}

bool CBitmapCtrl::CreateFromFile(ControlHost& parent, int id, int placeholderId, const std::filesystem::path& file,
                                 bool transparent)
{
    if (!Place(parent, id, placeholderId, transparent))
        return false;
    fileName_ = file;
    SetPicture(QImage(QString::fromStdString(file.string())));
    // Returns false when the file gave no picture, though the control stays placed.
    return HasBitmap();
}

bool CBitmapCtrl::CreateFromResource(ControlHost& parent, int id, int placeholderId, int resourceId, bool transparent)
{
    if (!Place(parent, id, placeholderId, transparent))
        return false;
    resourceId_ = resourceId;
    SetPicture(LoadBitmapImage(resourceId));
    return HasBitmap();
}

bool CBitmapCtrl::GetBitmapSize(int& width, int& height) const
{
    width = HasBitmap() ? bitmap_.width() : 0;
    height = HasBitmap() ? bitmap_.height() : 0;
    return HasBitmap();
}

void CBitmapCtrl::paintEvent(QPaintEvent*)
{
    if (bitmap_.isNull())
        return;
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * ratio).toSize();
    // A resource picture is rendered again when its pixel size differs from the widget's: a 32 by
    // 32 widget at ratio 1.5 needs 48 by 48. drawn_ is reused until that size changes.
    if (resourceId_ != 0 && !ownerDrawn_ && device != bitmap_.size()) {
        if (drawn_.size() != device) {
            QImage image = RenderBitmapResource(resourceId_, device);
            if (transparent_ && !image.isNull())
                image = MapToDialogColours(image, parentWidget() ? parentWidget()->palette() : palette());
            drawn_ = QPixmap::fromImage(image);
            drawn_.setDevicePixelRatio(ratio);
        }
        if (!drawn_.isNull()) {
            painter.drawPixmap(QPoint(0, 0), drawn_);
            return;
        }
    }
    // Stretched pixel by pixel, without smoothing.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawPixmap(rect(), bitmap_);
}

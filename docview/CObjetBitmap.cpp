/*
 * Implements the picture frame on top of its CImagePicture member. Drawing hands the frame's
 * rectangle to the picture's Render. Editing asks the platform services for a file and passes it
 * to Load. The default size turns the picture's HIMETRIC size into screen pixels. Serialize
 * handles the base frame's class record and fields before the picture record, on storing and
 * loading alike.
 */
#include "docview/CObjetBitmap.h"

#include "app/Accessors.h"
#include "app/TextHelpers.h"
#include "app/Trace.h"
#include "app/Translation.h"
#include "docview/DocviewClasses.h"
#include "platform/Services.h"

HV_IMPLEMENT_SERIAL(CObjetBitmap, CObjetCadre, kPictureFrameSchema)

namespace {

constexpr int kHimetricPerInch = 2540;
constexpr gdi::Size kFallbackSize{100, 50};

}  // namespace

CObjetBitmap::CObjetBitmap()
{
    contextMenu = kContextMenu;
}

std::unique_ptr<CObjetCadre> CObjetBitmap::Clone() const
{
    return std::make_unique<CObjetBitmap>(*this);
}

void CObjetBitmap::DrawContents(gdi::DC& dc, int left, int top, int right, int bottom)
{
    picture_.Render(dc, {left, top, right, bottom});
}

int CObjetBitmap::EditProperties()
{
    FileDialogRequest request;
    request.filter = kFileFilter;
    request.overwritePrompt = false;
    // A cancelled dialog gives no file, so nothing is loaded or reported.
    if (const auto file = GetServices().GetOpenFileName(request); file && !picture_.Load(*file)) {
        Trace("[ERROR] Picture not loaded (%s)", file->string().c_str());
        GetServices().MessageBox(FillFormat(GetTranslatedString(561), {file->string()}), "",
                                 MB_OK | MB_ICONEXCLAMATION);
    }
    return 1;
}

gdi::Size CObjetBitmap::GetDefaultSize() const
{
    if (picture_.IsEmpty())
        return kFallbackSize;
    const AppContext& context = GetAppContext();
    const auto himetric = picture_.GetSizeHimetric(context.screenPixelsPerInchX, context.screenPixelsPerInchY);
    if (!himetric)
        return kFallbackSize;
    auto toPixels = [](int himetricLength, int ppi, int fallback) {
        // Worked: 5080 HIMETRIC at 96 ppi gives 5080 * 96 / 2540 = 192 pixels. The product is
        // taken in long long so it cannot overflow int before the division. A result that is zero,
        // negative or beyond int falls back to that dimension's default.
        const long long pixels = static_cast<long long>(himetricLength) * ppi / kHimetricPerInch;
        return (pixels > 0 && pixels <= INT32_MAX) ? static_cast<int>(pixels) : fallback;
    };
    return {toPixels(himetric->cx, context.screenPixelsPerInchX, kFallbackSize.cx),
            toPixels(himetric->cy, context.screenPixelsPerInchY, kFallbackSize.cy)};
}

void CObjetBitmap::Serialize(Archive& ar)
{
    if (ar.IsLoading())
        ar.GetObjectSchema();
    ar.SerializeClass(CObjetCadre::ClassInfoOf());
    CObjetCadre::Serialize(ar);
    picture_.Serialize(ar);
}

/*
 * Implements the text frame: its text, face name, point size, style flags and colour become a font
 * that is selected into a device context for drawing or measuring. Draw stores the dial scale in
 * drawScale_ before calling the base Draw, and CreateTextFont sizes the font with that stored
 * scale, while GetDefaultSize and the font chooser use a scale of 1. Editing goes through
 * process-wide hooks set by SetEditHooks. Serialize handles the base frame first, then the eight
 * text fields in one fixed order for both directions.
 */
#include "docview/CObjetTexte.h"

#include "app/Accessors.h"
#include "app/Translation.h"
#include "docview/DocviewClasses.h"
#include "model/Rounding.h"
#include "platform/ScreenDC.h"
#include "platform/Services.h"

#include <cmath>
#include <cstdint>

HV_IMPLEMENT_SERIAL(CObjetTexte, CObjetCadre, kTextFrameSchema)

namespace {

// A function-local static, created on first use and shared by every text frame; an empty member
// means that hook is absent.
CObjetTexte::EditHooks& Hooks()
{
    static CObjetTexte::EditHooks hooks;
    return hooks;
}

}  // namespace

void CObjetTexte::SetEditHooks(EditHooks hooks)
{
    Hooks() = std::move(hooks);
}

CObjetTexte::CObjetTexte()
{
    contextMenu = kContextMenu;
}

std::unique_ptr<CObjetCadre> CObjetTexte::Clone() const
{
    return std::make_unique<CObjetTexte>(*this);
}

gdi::LogFont CObjetTexte::MakeTextFont(int logPixelsY, double dialScale) const
{
    gdi::LogFont font;
    // A negative height asks for the character height in device pixels: points times pixels per
    // inch over 72, with the scale folded in as 100 * scale over 7200. Worked: size 12 at 96 ppi
    // and scale 1 gives 12 * 9600 / 7200 = 16, so the height is -16.
    font.height = -gdi::MulDiv(size, RoundToInt(logPixelsY * 100.0 * dialScale), 7200);
    font.weight = bold ? gdi::FW_BOLD : gdi::FW_NORMAL;
    font.italic = italic != 0;
    font.underline = underline != 0;
    font.strikeOut = strikeOut != 0;
    font.charSet = gdi::DEFAULT_CHARSET;
    font.outPrecision = gdi::OUT_TT_ONLY_PRECIS;
    font.quality = gdi::PROOF_QUALITY;
    font.faceName = faceName;
    return font;
}

gdi::LogFont CObjetTexte::CreateTextFont(gdi::DC& dc) const
{
    // Returns the font that was selected before, which DrawContents puts back afterwards.
    return dc.SelectFont(MakeTextFont(dc.GetDeviceCaps(gdi::LOGPIXELSY), drawScale_));
}

void CObjetTexte::Draw(gdi::DC& dc, gdi::Point anchor, const gdi::Rect& pageRect, gdi::Point resolved,
                       double dialScale)
{
    // A scale that is not finite, or is zero or negative, is stored as 1 for the font; the base
    // Draw still gets the scale as passed.
    drawScale_ = (std::isfinite(dialScale) && dialScale > 0.0) ? dialScale : 1.0;
    CObjetCadre::Draw(dc, anchor, pageRect, resolved, dialScale);
}

void CObjetTexte::DrawContents(gdi::DC& dc, int left, int top, int right, int bottom)
{
    // The previous font and text colour are restored afterwards, so the context is left as it was
    // for the next drawing.
    const gdi::LogFont oldFont = CreateTextFont(dc);
    const gdi::COLORREF oldColor = dc.SetTextColor(color);
    gdi::Rect rect{left, top, right, bottom};
    dc.DrawText(text, rect, gdi::DT_CENTER | gdi::DT_WORDBREAK);
    dc.SetTextColor(oldColor);
    dc.SelectFont(oldFont);
}

gdi::Size CObjetTexte::GetDefaultSize() const
{
    const AppContext& context = GetAppContext();
    auto dc = CreateScreenCompatibleDC(context.screenPixelsPerInchX, context.screenPixelsPerInchY);
    dc->SelectFont(MakeTextFont(dc->GetDeviceCaps(gdi::LOGPIXELSY), 1.0));
    return dc->GetTextExtent(text);
}

bool CObjetTexte::ChooseFontStyle()
{
    const int screenPpiY = GetAppContext().screenPixelsPerInchY;
    FontChoice choice;
    choice.font = MakeTextFont(screenPpiY, 1.0);
    choice.font.height = -gdi::MulDiv(size, screenPpiY, 72);
    choice.color = color;
    choice.pointSizeTenths = size * 10;
    choice.title = GetTranslatedString(562);
    choice.colorButton = GetTranslatedString(563);
    if (!GetServices().ChooseFont(choice))
        return false;
    faceName = choice.font.faceName;
    // The dialog's point size in tenths wins, truncated to whole points, so 105 tenths becomes 10.
    // Without it the pixel height is turned back into points, and a zero resolution leaves the
    // size unchanged.
    if (choice.pointSizeTenths > 0)
        size = choice.pointSizeTenths / 10;
    else if (screenPpiY > 0)
        size = gdi::MulDiv(std::abs(choice.font.height), 72, screenPpiY);
    // Only the exact bold weight counts as bold; any other weight is stored as not bold.
    bold = choice.font.weight == gdi::FW_BOLD ? 1 : 0;
    italic = choice.font.italic ? 1 : 0;
    strikeOut = choice.font.strikeOut ? 1 : 0;
    underline = choice.font.underline ? 1 : 0;
    color = choice.color;
    return true;
}

int CObjetTexte::EditProperties()
{
    const EditHooks& hooks = Hooks();
    // With Shift held the font chooser runs instead of the text dialog. Either path returns 1 only
    // when the user confirmed, and 0 is returned when no dialog hook is set.
    if (hooks.isShiftDown && hooks.isShiftDown())
        return ChooseFontStyle() ? 1 : 0;
    if (!hooks.runTextDialog)
        return 0;
    return hooks.runTextDialog(*this) == IDOK ? 1 : 0;
}

void CObjetTexte::Serialize(Archive& ar)
{
    if (ar.IsLoading())
        ar.GetObjectSchema();
    ar.SerializeClass(CObjetCadre::ClassInfoOf());
    CObjetCadre::Serialize(ar);
    if (ar.IsStoring()) {
        ar << text << faceName << static_cast<std::int32_t>(size) << static_cast<std::int32_t>(bold)
           << static_cast<std::int32_t>(italic) << static_cast<std::uint32_t>(color)
           << static_cast<std::int32_t>(strikeOut) << static_cast<std::int32_t>(underline);
        return;
    }
    // The colour goes through a 32-bit unsigned value, the width it is stored with.
    std::uint32_t storedColor = 0;
    ar >> text >> faceName >> size >> bold >> italic >> storedColor >> strikeOut >> underline;
    color = storedColor;
}

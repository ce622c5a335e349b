// tcSkinAttr: what a skin object needs to apply one attribute of "skin.xml": the attribute kinds
// named by the grammar tables, the limits on the numbers a skin may give, and the context that
// reads values over the skin's pools (offsets, colours, gradients, fonts, images) and reports
// problems with the object's name and the skin-file line.
#pragma once

#include <QRgb>
#include <QString>
#include <Qt>

#include <cstdint>

class tcBenchMaster;
class tcGuiImage;
class tcGuiObject;
struct tcFontRecord;

// Attribute kinds: resource attributes go to the bench's pools, object attributes to the object's
// apply_attr.
enum tcSkinAttrKind : int32_t
{
    kAttrRgb,
    kAttrStops,
    kAttrOffsetValue,
    kAttrRegionX,
    kAttrRegionY,
    kAttrRegionW,
    kAttrRegionH,
    kAttrFontFace,
    kAttrFontSize,
    kAttrFontBold,
    kAttrFontItalic,
    kAttrFontAngle,
    kAttrFontSpace,
    kAttrScreenVisible,
    kAttrScreenImage,
    kAttrScreenMeta,
    kAttrScreenTitle,
    kAttrScreenNumber,
    kAttrScreenX,
    kAttrScreenY,
    kAttrObjRef,
    kAttrObjMeta,
    kAttrObjX,
    kAttrObjY,

    kAttrInherit = 100,
    kAttrPosX,
    kAttrPosY,
    kAttrPosW,
    kAttrPosH,
    kAttrTextValue,
    kAttrTextX,
    kAttrTextY,
    kAttrTextColour,
    kAttrTextFont,
    kAttrTextAlign,
    kAttrBitmapImage,
    kAttrFocusX,
    kAttrFocusY,
    kAttrFocusW,
    kAttrFocusH,
    kAttrFocusImage,
    kAttrImageFile,
    kAttrImageSections,
    kAttrImageTrans,
    kAttrImageDirection,
    kAttrFrameColour,
    kAttrFrameFill,
    kAttrFrameRadius,
    kAttrFrameBorder,
    kAttrFrameVgrad,
    kAttrFrameHgrad,
    kAttrFrameImage,
    kAttrKnobType,
    kAttrKnobKimage,
    kAttrKnobLimage,
    kAttrSliderDirection,
    kAttrSliderRail,
    kAttrSliderThumb,
    kAttrComboType,
    kAttrComboReverse,
    kAttrComboAutoroll,
    kAttrEditable,
    kAttrUnits,
    kAttrDlgRegexp,
    kAttrDclickable,
    kAttrDropRows,
    kAttrDropFont,
    kAttrListType,
    kAttrListSclickable,
    kAttrListItemFont,
    kAttrAutorepeat,
    kAttrMaxchars,
    kAttrPad,
    kAttrMarquee,
    kAttrDispFg,
    kAttrDispBg,
    kAttrDispFgError,
    kAttrDispBgError,
    kAttrDispFgWarn,
    kAttrDispBgWarn,
    kAttrGroupItemImage,
    kAttrItemX,
    kAttrItemY,
    kAttrItemValue,
    kAttrItemColour,
    kAttrItemFont,
    kAttrItemTx,
    kAttrItemTy,
    kAttrItemImage,
    kAttrBarCh,
    kAttrBarX,
    kAttrBarY,
    kAttrBarOvrx,
    kAttrBarOvry,
    kAttrMeterTextX,
    kAttrMeterTextY,
    kAttrMeterBg,
    kAttrMeterBar,
    kAttrMeterOvr,
    kAttrMeterStyle,
    kAttrMeterClip,
    kAttrMeterVertical,
    kAttrMeterTicks,
    kAttrMeterChannels,
    kAttrPlotBg,
    kAttrGutterFg,
    kAttrGutterBg,
    kAttrAxisMajor,
    kAttrAxisMinor,
    kAttrAudio,
    kAttrCurve1,
    kAttrCurve5 = kAttrCurve1 + 4,
    kAttrListColour0, // fg, bg, fg_list, bg_list, fg_select, bg_select, fg_hilite, bg_hilite, bg_rail
    kAttrListColourLast = kAttrListColour0 + 8,
};

// Limits on the numbers a skin gives. Skins come packed from outside, and a size or count is
// what memory and drawing time grow with, so each is held to a range no real skin leaves.
struct tcSkinBound
{
    const char* what; // named in the warning
    int lo;
    int hi;
};
constexpr tcSkinBound kBoundSize{"size", 0, 16384};             // object, focus and region sizes
constexpr tcSkinBound kBoundSections{"section count", 0, 4096}; // image strip sections
constexpr tcSkinBound kBoundFontSize{"font size", 0, 512};
constexpr tcSkinBound kBoundLineSpacing{"line spacing", 0, 4096};
constexpr tcSkinBound kBoundFrameLine{"frame radius or border", 0, 4096};
constexpr tcSkinBound kBoundMaxChars{"character count", 0, 1024}; // display characters
constexpr tcSkinBound kBoundDropRows{"row count", 0, 256};        // combo drop-down rows

// Keyword of an enumerated attribute and its value.
struct tcSkinKeyword
{
    const char* text;
    int value;
};

// Handed to apply_attr for one attribute: the loading bench and the line being read.
class tcSkinAttrContext
{
public:
    tcSkinAttrContext(tcBenchMaster& skin, long line) : m_skin(skin), m_line(line) {}

    long line() const { return m_line; }
    // An integer expression over the offsets.
    int number(const char* v) const;
    // value held to the bound; a value outside it is clamped with a warning naming the object or
    // resource and the line.
    int bounded(int value, const tcSkinBound& bound, const QString& name) const;
    QRgb colour(const char* v) const;
    static Qt::Alignment alignment(const char* v);
    QString gradient_stops(const char* v) const;
    QString image_path(const char* v) const;
    // The named font record, or null.
    tcFontRecord* font(const char* v) const;
    tcGuiObject* object(const char* v) const;
    // Points field at the named image (created when the name is new); a name of another kind of
    // object is reported and leaves field as it was. True when field was set.
    bool image(const char* v, tcGuiImage*& field) const;
    // Sets field to the keyword's value; any other text leaves it unchanged.
    static void keyword(const tcSkinKeyword* table, const char* v, int& field);
    // "0" is false, anything else true.
    static bool flag(const char* v);
    // The C integer value is not 0.
    static bool int_flag(const char* v);
    static QString text(const char* v) { return QString::fromUtf8(v); }
    // Writes text naming the object or resource and the current line.
    void warn(const QString& name, const char* text) const;

private:
    tcBenchMaster& m_skin;
    long m_line;
};

// A loading message that names the skin-file line (when known, above 0) and the object or
// resource (unless the text already names it in quotes): "<text> on line 4 of the skin file,
// object "M"." A final full stop of text is dropped first.
QString skin_message(const char* text, long line, const QString& name);

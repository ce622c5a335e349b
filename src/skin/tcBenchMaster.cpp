// tcBenchMaster: the skin grammar (state table), naming with containers, resource pools, value
// syntaxes and the loading procedure of "skin.xml".
#include "skin/tcBenchMaster.h"

#include "skin/tcGradient.h"
#include "skin/tcGuiApGraph.h"
#include "skin/tcGuiButton.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiDynGraph.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcGuiLamp.h"
#include "skin/tcGuiListbox.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {
// Parse states of the skin grammar. Elements without children get kStLeaf, which has no record,
// so anything inside them is skipped.
enum State : int32_t
{
    kStDocument = 0,
    kStSkin = 1,
    kStContainer,
    kStScreen,
    kStLabel,
    kStImage,
    kStFrame,
    kStButton,
    kStCombo,
    kStListbox,
    kStLampOrCheck,
    kStKnob,
    kStSlider,
    kStDisplay,
    kStRadioGroup,
    kStMeter,
    kStBarpos,
    kStApGraph,
    kStDynGraph,
    kStLeaf = 100
};

// Attribute kinds: resource attributes go to attr_resource, object attributes to attr_object.
enum Kind : int32_t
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
};

using M = tcBenchMaster;
constexpr auto R = &tcXmlData::attr<&M::attr_resource>;
constexpr auto O = &tcXmlData::attr<&M::attr_object>;

// Resource elements.
const tcXmlAttr kColourAttrs[] = {{"rgb", kAttrRgb, R}, {}};
const tcXmlAttr kGradientAttrs[] = {{"stops", kAttrStops, R}, {}};
const tcXmlAttr kOffsetAttrs[] = {{"value", kAttrOffsetValue, R}, {}};
const tcXmlAttr kRegionAttrs[] = {
    {"x", kAttrRegionX, R}, {"y", kAttrRegionY, R}, {"w", kAttrRegionW, R}, {"h", kAttrRegionH, R}, {}};
const tcXmlAttr kFontAttrs[] = {{"face", kAttrFontFace, R},
                                {"size", kAttrFontSize, R},
                                {"bold", kAttrFontBold, R},
                                {"italic", kAttrFontItalic, R},
                                {"angle", kAttrFontAngle, R},
                                {"space", kAttrFontSpace, R},
                                {}};
const tcXmlAttr kScreenAttrs[] = {{"visible", kAttrScreenVisible, R},
                                  {"image", kAttrScreenImage, R},
                                  {"meta", kAttrScreenMeta, R},
                                  {"title", kAttrScreenTitle, R},
                                  {"number", kAttrScreenNumber, R},
                                  {"x", kAttrScreenX, R},
                                  {"y", kAttrScreenY, R},
                                  {}};
const tcXmlAttr kObjAttrs[] = {{"objref", kAttrObjRef, R},
                               {"meta", kAttrObjMeta, R},
                               {"xoffset", kAttrObjX, R},
                               {"yoffset", kAttrObjY, R},
                               {}};

// Object elements.
const tcXmlAttr kInheritAttrs[] = {{"inherit", kAttrInherit, O}, {}};
const tcXmlAttr kFrameAttrs[] = {
    {"inherit", kAttrInherit, O},    {"color", kAttrFrameColour, O},  {"fill", kAttrFrameFill, O},
    {"radius", kAttrFrameRadius, O}, {"border", kAttrFrameBorder, O}, {"vgrad", kAttrFrameVgrad, O},
    {"hgrad", kAttrFrameHgrad, O},   {"image", kAttrFrameImage, O},   {}};
const tcXmlAttr kImageAttrs[] = {{"file", kAttrImageFile, O},
                                 {"sections", kAttrImageSections, O},
                                 {"trans", kAttrImageTrans, O},
                                 {"direction", kAttrImageDirection, O},
                                 {}};
const tcXmlAttr kKnobAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrKnobType, O}, {}};
const tcXmlAttr kSliderAttrs[] = {{"inherit", kAttrInherit, O}, {"direction", kAttrSliderDirection, O}, {}};
const tcXmlAttr kComboAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrComboType, O}, {}};
const tcXmlAttr kListboxAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrListType, O}, {}};

// Child elements.
const tcXmlAttr kPositionAttrs[] = {
    {"x", kAttrPosX, O}, {"y", kAttrPosY, O}, {"w", kAttrPosW, O}, {"h", kAttrPosH, O}, {}};
const tcXmlAttr kTextAttrs[] = {{"value", kAttrTextValue, O},
                                {"x", kAttrTextX, O},
                                {"y", kAttrTextY, O},
                                {"color", kAttrTextColour, O},
                                {"font", kAttrTextFont, O},
                                {"align", kAttrTextAlign, O},
                                {}};
const tcXmlAttr kDisplayTextAttrs[] = {{"font", kAttrTextFont, O},
                                       {"x", kAttrTextX, O},
                                       {"y", kAttrTextY, O},
                                       {"align", kAttrTextAlign, O},
                                       {"maxchars", kAttrMaxchars, O},
                                       {"pad", kAttrPad, O},
                                       {}};
const tcXmlAttr kMeterTextAttrs[] = {
    {"x", kAttrMeterTextX, O}, {"y", kAttrMeterTextY, O}, {"color", kAttrTextColour, O}, {}};
const tcXmlAttr kBitmapAttrs[] = {{"image", kAttrBitmapImage, O}, {}};
const tcXmlAttr kKnobBitmapAttrs[] = {
    {"image", kAttrBitmapImage, O}, {"kimage", kAttrKnobKimage, O}, {"limage", kAttrKnobLimage, O}, {}};
const tcXmlAttr kSliderBitmapAttrs[] = {
    {"image", kAttrBitmapImage, O}, {"rail", kAttrSliderRail, O}, {"thumb", kAttrSliderThumb, O}, {}};
const tcXmlAttr kGroupBitmapAttrs[] = {{"image", kAttrBitmapImage, O}, {"item", kAttrGroupItemImage, O}, {}};
const tcXmlAttr kMeterBitmapAttrs[] = {
    {"bg", kAttrMeterBg, O}, {"bar", kAttrMeterBar, O}, {"ovr", kAttrMeterOvr, O}, {}};
const tcXmlAttr kFocusAttrs[] = {{"x", kAttrFocusX, O}, {"y", kAttrFocusY, O},         {"w", kAttrFocusW, O},
                                 {"h", kAttrFocusH, O}, {"image", kAttrFocusImage, O}, {}};
const tcXmlAttr kButtonModeAttrs[] = {{"autorepeat", kAttrAutorepeat, O}, {}};
const tcXmlAttr kDisplayModeAttrs[] = {{"marquee", kAttrMarquee, O},       {"editable", kAttrEditable, O},
                                       {"units", kAttrUnits, O},           {"dlgregexp", kAttrDlgRegexp, O},
                                       {"dclickable", kAttrDclickable, O}, {}};
const tcXmlAttr kComboModeAttrs[] = {{"type", kAttrComboType, O},
                                     {"reverse", kAttrComboReverse, O},
                                     {"autoroll", kAttrComboAutoroll, O},
                                     {"editable", kAttrEditable, O},
                                     {"units", kAttrUnits, O},
                                     {"dlgregexp", kAttrDlgRegexp, O},
                                     {"dclickable", kAttrDclickable, O},
                                     {}};
const tcXmlAttr kListboxModeAttrs[] = {
    {"type", kAttrListType, O}, {"sclickable", kAttrListSclickable, O}, {}};
const tcXmlAttr kDisplayColourAttrs[] = {{"fg", kAttrDispFg, O},
                                         {"bg", kAttrDispBg, O},
                                         {"fg_error", kAttrDispFgError, O},
                                         {"bg_error", kAttrDispBgError, O},
                                         {"fg_warn", kAttrDispFgWarn, O},
                                         {"bg_warn", kAttrDispBgWarn, O},
                                         {}};
const tcXmlAttr kListColourAttrs[] = {
    {"fg", kAttrListColour0 + 0, O},        {"bg", kAttrListColour0 + 1, O},
    {"fg_list", kAttrListColour0 + 2, O},   {"bg_list", kAttrListColour0 + 3, O},
    {"fg_select", kAttrListColour0 + 4, O}, {"bg_select", kAttrListColour0 + 5, O},
    {"fg_hilite", kAttrListColour0 + 6, O}, {"bg_hilite", kAttrListColour0 + 7, O},
    {"bg_rail", kAttrListColour0 + 8, O},   {}};
const tcXmlAttr kDropAttrs[] = {{"rows", kAttrDropRows, O}, {"font", kAttrDropFont, O}, {}};
const tcXmlAttr kListItemAttrs[] = {{"font", kAttrListItemFont, O}, {}};
const tcXmlAttr kRadioItemAttrs[] = {
    {"x", kAttrItemX, O},          {"y", kAttrItemY, O},         {"value", kAttrItemValue, O},
    {"color", kAttrItemColour, O}, {"font", kAttrItemFont, O},   {"tx", kAttrItemTx, O},
    {"ty", kAttrItemTy, O},        {"image", kAttrItemImage, O}, {}};
const tcXmlAttr kBarposAttrs[] = {{"ch", kAttrBarCh, O},     {"x", kAttrBarX, O},       {"y", kAttrBarY, O},
                                  {"ovrx", kAttrBarOvrx, O}, {"ovry", kAttrBarOvry, O}, {}};
const tcXmlAttr kMeterTypeAttrs[] = {{"style", kAttrMeterStyle, O},       {"clip", kAttrMeterClip, O},
                                     {"vertical", kAttrMeterVertical, O}, {"ticks", kAttrMeterTicks, O},
                                     {"channels", kAttrMeterChannels, O}, {}};
const tcXmlAttr kApGraphColourAttrs[] = {{"plot_bg", kAttrPlotBg, O},
                                         {"gutter_fg", kAttrGutterFg, O},
                                         {"gutter_bg", kAttrGutterBg, O},
                                         {"axis_major", kAttrAxisMajor, O},
                                         {"axis_minor", kAttrAxisMinor, O},
                                         {"audio", kAttrAudio, O},
                                         {}};
const tcXmlAttr kDynGraphColourAttrs[] = {{"plot_bg", kAttrPlotBg, O},
                                          {"gutter_fg", kAttrGutterFg, O},
                                          {"gutter_bg", kAttrGutterBg, O},
                                          {"axis_major", kAttrAxisMajor, O},
                                          {"axis_minor", kAttrAxisMinor, O},
                                          {"curve_1", kAttrCurve1, O},
                                          {"curve_2", kAttrCurve1 + 1, O},
                                          {"curve_3", kAttrCurve1 + 2, O},
                                          {"curve_4", kAttrCurve1 + 3, O},
                                          {"curve_5", kAttrCurve1 + 4, O},
                                          {}};

constexpr auto kStartObject = &tcXmlData::start<&M::start_object>;
constexpr auto kStartChild = &tcXmlData::start<&M::start_child>;

const tcXmlElem kDocumentElems[] = {{"skin", nullptr, &tcXmlData::start<&M::start_skin>, kStSkin}, {}};

// The children of "skin" and of "container".
const tcXmlElem kSkinElems[] = {{"container", nullptr, &tcXmlData::start<&M::start_container>, kStContainer},
                                {"color", kColourAttrs, &tcXmlData::start<&M::start_colour>, kStLeaf},
                                {"gradient", kGradientAttrs, &tcXmlData::start<&M::start_gradient>, kStLeaf},
                                {"offset", kOffsetAttrs, &tcXmlData::start<&M::start_offset>, kStLeaf},
                                {"region", kRegionAttrs, &tcXmlData::start<&M::start_region>, kStLeaf},
                                {"font", kFontAttrs, &tcXmlData::start<&M::start_font>, kStLeaf},
                                {"screen", kScreenAttrs, &tcXmlData::start<&M::start_screen>, kStScreen},
                                {"image", kImageAttrs, &tcXmlData::start<&M::start_image>, kStImage},
                                {"frame", kFrameAttrs, kStartObject, kStFrame},
                                {"label", kInheritAttrs, kStartObject, kStLabel},
                                {"button", kInheritAttrs, kStartObject, kStButton},
                                {"combo", kComboAttrs, kStartObject, kStCombo},
                                {"listbox", kListboxAttrs, kStartObject, kStListbox},
                                {"lamp", kInheritAttrs, kStartObject, kStLampOrCheck},
                                {"checkbox", kInheritAttrs, kStartObject, kStLampOrCheck},
                                {"display", kInheritAttrs, kStartObject, kStDisplay},
                                {"knob", kKnobAttrs, kStartObject, kStKnob},
                                {"slider", kSliderAttrs, kStartObject, kStSlider},
                                {"radiogroup", kInheritAttrs, kStartObject, kStRadioGroup},
                                {"meter", kInheritAttrs, kStartObject, kStMeter},
                                {"ap_graph", nullptr, kStartObject, kStApGraph},
                                {"dyngraph", nullptr, kStartObject, kStDynGraph},
                                {}};

const tcXmlElem kScreenElems[] = {{"obj", kObjAttrs, &tcXmlData::start<&M::start_screen_obj>, kStLeaf}, {}};

const tcXmlElem kLabelElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"focus", kFocusAttrs, kStartChild, kStLeaf},       {"frame", kFrameAttrs, kStartObject, kStFrame},
    {"label", kInheritAttrs, kStartObject, kStLabel},   {}};
const tcXmlElem kImageElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf}, {}};
const tcXmlElem kFrameElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                 {"frame", kFrameAttrs, kStartObject, kStFrame},
                                 {"label", kInheritAttrs, kStartObject, kStLabel},
                                 {}};
const tcXmlElem kButtonElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"mode", kButtonModeAttrs, kStartChild, kStLeaf},   {}};
const tcXmlElem kComboElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"color", kListColourAttrs, kStartChild, kStLeaf},  {"drop", kDropAttrs, kStartChild, kStLeaf},
    {"mode", kComboModeAttrs, kStartChild, kStLeaf},    {}};
const tcXmlElem kListboxElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"item", kListItemAttrs, kStartChild, kStLeaf},     {"color", kListColourAttrs, kStartChild, kStLeaf},
    {"mode", kListboxModeAttrs, kStartChild, kStLeaf},  {}};
const tcXmlElem kLampOrCheckElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                       {"text", kTextAttrs, kStartChild, kStLeaf},
                                       {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},
                                       {"focus", kFocusAttrs, kStartChild, kStLeaf},
                                       {}};
const tcXmlElem kKnobElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                {"text", kTextAttrs, kStartChild, kStLeaf},
                                {"bitmap", kKnobBitmapAttrs, kStartChild, kStLeaf},
                                {"focus", kFocusAttrs, kStartChild, kStLeaf},
                                {}};
const tcXmlElem kSliderElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                  {"text", kTextAttrs, kStartChild, kStLeaf},
                                  {"bitmap", kSliderBitmapAttrs, kStartChild, kStLeaf},
                                  {"focus", kFocusAttrs, kStartChild, kStLeaf},
                                  {}};
const tcXmlElem kDisplayElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                   {"text", kDisplayTextAttrs, kStartChild, kStLeaf},
                                   {"color", kDisplayColourAttrs, kStartChild, kStLeaf},
                                   {"mode", kDisplayModeAttrs, kStartChild, kStLeaf},
                                   {}};
const tcXmlElem kRadioGroupElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf},
    {"bitmap", kGroupBitmapAttrs, kStartChild, kStLeaf},
    {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"item", kRadioItemAttrs, &tcXmlData::start<&M::start_radio_item>, kStLeaf},
    {"frame", kFrameAttrs, kStartObject, kStFrame},
    {"label", kInheritAttrs, kStartObject, kStLabel},
    {}};
const tcXmlElem kMeterElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                 {"barpos", kBarposAttrs, &tcXmlData::start<&M::start_barpos>, kStBarpos},
                                 {"text", kMeterTextAttrs, kStartChild, kStLeaf},
                                 {"bitmap", kMeterBitmapAttrs, kStartChild, kStLeaf},
                                 {"type", kMeterTypeAttrs, kStartChild, kStLeaf},
                                 {}};
const tcXmlElem kApGraphElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                   {"color", kApGraphColourAttrs, kStartChild, kStLeaf},
                                   {}};
const tcXmlElem kDynGraphElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                    {"color", kDynGraphColourAttrs, kStartChild, kStLeaf},
                                    {}};
const tcXmlElem kNoElems[] = {{}};

const tcXmlState kSkinGrammar[] = {{kStDocument, kDocumentElems},
                                   {kStSkin, kSkinElems},
                                   {kStContainer, kSkinElems, &tcXmlData::end<&M::end_container>},
                                   {kStScreen, kScreenElems},
                                   {kStLabel, kLabelElems, &tcXmlData::end<&M::end_decoration>},
                                   {kStImage, kImageElems},
                                   {kStFrame, kFrameElems, &tcXmlData::end<&M::end_decoration>},
                                   {kStButton, kButtonElems},
                                   {kStCombo, kComboElems},
                                   {kStListbox, kListboxElems},
                                   {kStLampOrCheck, kLampOrCheckElems},
                                   {kStKnob, kKnobElems},
                                   {kStSlider, kSliderElems},
                                   {kStDisplay, kDisplayElems},
                                   {kStRadioGroup, kRadioGroupElems, &tcXmlData::end<&M::end_radio_group>},
                                   {kStMeter, kMeterElems},
                                   {kStBarpos, kNoElems, &tcXmlData::end<&M::end_barpos>},
                                   {kStApGraph, kApGraphElems},
                                   {kStDynGraph, kDynGraphElems},
                                   {-1, nullptr}};

// The class each object element creates.
struct tcObjectClass
{
    const char* element;
    int type;
    tcGuiObject* (*create)(const QString& name, tcBench* bench, int id);
};

template <class T>
tcGuiObject* make(const QString& name, tcBench* bench, int id)
{
    return new T(name, bench, id);
}

const tcObjectClass kObjectClasses[] = {
    {"label", kGuiLabel, &make<tcGuiLabel>},        {"frame", kGuiFrame, &make<tcGuiFrame>},
    {"button", kGuiButton, &make<tcGuiButton>},     {"checkbox", kGuiCheckBox, &make<tcGuiCheckBox>},
    {"lamp", kGuiLamp, &make<tcGuiLamp>},           {"knob", kGuiKnob, &make<tcGuiKnob>},
    {"slider", kGuiSlider, &make<tcGuiSlider>},     {"radiogroup", kGuiRadioGroup, &make<tcGuiRadioGroup>},
    {"display", kGuiDisplay, &make<tcGuiDisplay>},  {"combo", kGuiCombo, &make<tcGuiCombo>},
    {"listbox", kGuiListbox, &make<tcGuiListbox>},  {"meter", kGuiMeter, &make<tcGuiMeter>},
    {"ap_graph", kGuiApGraph, &make<tcGuiApGraph>}, {"dyngraph", kGuiDynGraph, &make<tcGuiDynGraph>},
};

// Keywords of the enumerated attributes; any other text leaves the field unchanged.
struct tcKeyword
{
    const char* text;
    int value;
};
const tcKeyword kKnobStyleWords[] = {{"SIMPLE", 0},      {"RING_DOT", 1}, {"RING_BAR", 2}, {"RING_REBAR", 3},
                                     {"RING_SPREAD", 4}, {"RING_Q", 5},   {"RING_PAN", 6}, {}};
const tcKeyword kComboTypeWords[] = {{"DROP", 0}, {"ROLL", 1}, {"USER", 2}, {}};
const tcKeyword kListTypeWords[] = {{"SINGLE", 0}, {"MULTI", 1}, {}};
const tcKeyword kMeterStyleWords[] = {{"VU30", 0},   {"VU40", 1}, {"VU60", 2}, {"VUFS30", 3}, {"VUFS40", 4},
                                      {"VUFS60", 5}, {"GR15", 6}, {"GR20", 7}, {"GR30", 8},   {}};

void apply_keyword(const tcKeyword* table, const char* text, int& field)
{
    for (; table->text; ++table) {
        if (std::strcmp(table->text, text) == 0) {
            field = table->value;
            return;
        }
    }
}

// flag: false only for the exact text "0"; iflag: the C integer value is not 0.
bool flag(const char* v)
{
    return std::strcmp(v, "0") != 0;
}
bool iflag(const char* v)
{
    return std::atoi(v) != 0;
}

template <class T>
T* as(tcGuiObject* o)
{
    return static_cast<T*>(o);
}

QString text_of(const char* v)
{
    return QString::fromUtf8(v);
}
} // namespace

tcBenchMaster::tcBenchMaster(const QString& skin_folder) : tcBench(skin_folder)
{}

tcBenchMaster::~tcBenchMaster()
{
    // Objects hold font records: delete the objects first.
    tcBenchMaster::clear_skin();
}

const tcXmlState* tcBenchMaster::grammar() const
{
    return kSkinGrammar;
}

void tcBenchMaster::clear_skin()
{
    tcBench::clear_skin();
    m_screens.clear();
    m_fonts.clear();
    m_font_index.clear();
    m_open.clear();
    m_radio_group = nullptr;
}

void tcBenchMaster::reset_pools()
{
    m_colours.clear();
    m_gradients.clear();
    m_offsets.clear();
    m_regions.clear();
    m_colour_index.clear();
    m_gradient_index.clear();
    m_offset_index.clear();
    m_region_index.clear();
    m_fonts.clear();
    m_font_index.clear();
    // Capacities are fixed: room for every entry is taken once per load.
    m_colours.reserve(kMaxColours);
    m_gradients.reserve(kMaxGradients);
    m_offsets.reserve(kMaxOffsets);
    m_regions.reserve(kMaxRegions);
    m_fonts.reserve(kMaxFonts);
}

void tcBenchMaster::create_builtin_fonts()
{
    struct Builtin
    {
        const char* name;
        const char* family;
        int pixel_size;
        QFont::StyleHint hint;
    };
    // "size" 14 and 15 of the skin format: pixel sizes 11 and 12, line spacing 11.
    const Builtin builtins[] = {{"GQGUI_HFONT", "Arial", 11, QFont::SansSerif},
                                {"GQGUI_MONOFONT", "Lucida Console", 12, QFont::TypeWriter}};
    for (const Builtin& b : builtins) {
        auto rec = std::make_unique<tcFontRecord>();
        rec->name = QString::fromLatin1(b.name);
        rec->family = QString::fromLatin1(b.family);
        rec->font.setFamily(rec->family);
        // Where the family is not installed, fall back to a face of the same kind.
        rec->font.setStyleHint(b.hint);
        rec->font.setPixelSize(b.pixel_size);
        rec->spacing = 11;
        m_font_index.insert(rec->name, int(m_fonts.size()));
        m_fonts.push_back(std::move(rec));
    }
}

int tcBenchMaster::read_skin()
{
    clear_skin();
    m_radio_group = nullptr;
    m_open.clear();
    reset_pools();
    reset_object_ids();
    create_builtin_fonts();
    if (!m_file_name.isEmpty()) {
        log_message("Opening skin file");
        if (load(path().c_str()) != 0) {
            m_open.clear();
            log_message("ERROR: Loading the skin file");
            return -1;
        }
    }
    m_open.clear();
    set_default_fonts(m_fonts[0]->font, m_fonts[1]->font);
    // By index: post_load never adds objects, but the list must not be walked by iterator if it did.
    for (size_t i = 0; i < m_objects.size(); ++i)
        m_objects[i]->post_load();
    return 0;
}

void tcBenchMaster::add_object(tcGuiObject* object)
{
    if (!m_open.empty())
        m_open.back()->members.append(object->name());
    tcBench::add_object(object);
}

tcFontRecord* tcBenchMaster::find_font(const QString& name)
{
    auto it = m_font_index.constFind(name);
    return it == m_font_index.constEnd() ? nullptr : m_fonts[*it].get();
}

const tcRegion* tcBenchMaster::find_region(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    auto it = m_region_index.constFind(name);
    return it == m_region_index.constEnd() ? nullptr : &m_regions[*it];
}

const tcColourEntry* tcBenchMaster::find_colour(const QString& name) const
{
    auto it = m_colour_index.constFind(name);
    return it == m_colour_index.constEnd() ? nullptr : &m_colours[*it];
}

const tcGradientEntry* tcBenchMaster::find_gradient(const QString& name) const
{
    auto it = m_gradient_index.constFind(name);
    return it == m_gradient_index.constEnd() ? nullptr : &m_gradients[*it];
}

const tcOffsetEntry* tcBenchMaster::find_offset(const QString& name) const
{
    auto it = m_offset_index.constFind(name);
    return it == m_offset_index.constEnd() ? nullptr : &m_offsets[*it];
}

void tcBenchMaster::log_at_line(const char* text)
{
    log_message("%s on line %ld of the skin file.", text, line_number());
}

// ---- Value syntaxes ----

int tcBenchMaster::eval_expr(const char* text)
{
    if (const tcOffsetEntry* whole = find_offset(text_of(text)))
        return whole->value;
    // 64-bit arithmetic limited to the int range: absurd numbers in a skin never overflow.
    auto clamp = [](long long v) { return std::clamp<long long>(v, -2147483647LL, 2147483647LL); };
    long long total = 0;
    long long pending = 0;
    int sign = 1;
    const char* p = text;
    while (*p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            pending = clamp(pending * 10 + (c - '0'));
            ++p;
        } else if (c == '+' || c == '-') {
            total = clamp(total + sign * pending);
            sign = c == '+' ? 1 : -1;
            pending = 0;
            ++p;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
            const char* start = p;
            while (*p && *p != ' ' && *p != '\t' && *p != '+' && *p != '-')
                ++p;
            const QByteArray name(start, int(p - start));
            if (const tcOffsetEntry* o = find_offset(QString::fromUtf8(name))) {
                total = clamp(total + sign * static_cast<long long>(o->value));
            } else {
                log_message(
                    "ERROR: Could not find a definition for offset \"%s\" on line %ld of the skin file.",
                    name.constData(), line_number());
            }
            // The terminator is handled by the loop: "+"/"-" set the sign, a blank keeps it.
        } else {
            total = clamp(total + sign * pending);
            pending = 0;
            ++p;
        }
    }
    return int(clamp(total + sign * pending));
}

QRgb tcBenchMaster::parse_colour(const char* text) const
{
    if (!*text)
        return 0xFF000000;
    if (const tcColourEntry* c = find_colour(text_of(text)))
        return c->value;
    return tc_parse_hex_colour(text_of(text));
}

Qt::Alignment tcBenchMaster::parse_alignment(const char* text)
{
    Qt::Alignment a;
    const char v = text[0];
    const char h = v ? text[1] : 0;
    a |= v == 'b' ? Qt::AlignBottom : v == 'c' ? Qt::AlignVCenter : Qt::AlignTop;
    a |= h == 'c' ? Qt::AlignHCenter : h == 'r' ? Qt::AlignRight : Qt::AlignLeft;
    return a;
}

QString tcBenchMaster::gradient_stops(const char* text) const
{
    if (const tcGradientEntry* g = find_gradient(text_of(text)))
        return g->stops;
    return text_of(text);
}

tcGuiImage* tcBenchMaster::image_ref(const char* name)
{
    const QString n = text_of(name);
    tcGuiObject* o = find_object(n);
    if (!o) {
        auto* image = new tcGuiImage(n, this, take_object_id());
        image->m_line = int(line_number());
        add_object(image);
        return image;
    }
    if (o->type_code() != kGuiImage) {
        log_message("ERROR: \"%s\" names an object that is not an image, on line %ld of the skin file.", name,
                    line_number());
        return nullptr;
    }
    return static_cast<tcGuiImage*>(o);
}

// ---- Naming and containers ----

QString tcBenchMaster::full_name(const QString& local) const
{
    QString name;
    for (const auto& c : m_open)
        name += c->name + QStringLiteral("::");
    return name + local;
}

QString tcBenchMaster::local_name(const char** attrs)
{
    const char* id = find_attr(attrs, "id");
    return id ? text_of(id) : next_anonymous_name();
}

void tcBenchMaster::push_container(const QString& name)
{
    auto c = std::make_unique<tcContainerRecord>();
    c->name = name;
    m_open.push_back(std::move(c));
}

void tcBenchMaster::pop_container()
{
    if (m_open.empty())
        return;
    add_container_record(std::move(m_open.back()));
    m_open.pop_back();
}

tcGuiObject* tcBenchMaster::current_object()
{
    return level().object<tcGuiObject>();
}

// ---- Start and end actions ----

void tcBenchMaster::start_skin(const char*, const char**)
{}

void tcBenchMaster::start_container(const char*, const char** attrs)
{
    // The recorded name carries the outer prefix, and so does every name inside it: container
    // B inside A is "A::B", and object K inside B is "A::A::B::K".
    push_container(full_name(local_name(attrs)));
}

void tcBenchMaster::end_container()
{
    pop_container();
}

bool tcBenchMaster::open_pool_entry(QHash<QString, int>& index, size_t size, size_t capacity,
                                    const char* full, const char** attrs, QString* name)
{
    *name = full_name(local_name(attrs));
    auto it = index.constFind(*name);
    if (it != index.constEnd()) {
        level().user1 = *it;
        return false;
    }
    if (size >= capacity) {
        log_at_line(full);
        set_state(-1);
        return false;
    }
    level().user1 = intptr_t(size);
    index.insert(*name, int(size));
    return true;
}

void tcBenchMaster::start_colour(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_colour_index, m_colours.size(), kMaxColours,
                        "ERROR: Maximimum number of COLOR objects exceeded", attrs, &name))
        m_colours.push_back({name});
}

void tcBenchMaster::start_gradient(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_gradient_index, m_gradients.size(), kMaxGradients,
                        "ERROR: Maximimum number of gradient objects exceeded", attrs, &name))
        m_gradients.push_back({name});
}

void tcBenchMaster::start_offset(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_offset_index, m_offsets.size(), kMaxOffsets,
                        "ERROR: Maximimum number of OFFSET objects exceeded", attrs, &name))
        m_offsets.push_back({name});
}

void tcBenchMaster::start_region(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_region_index, m_regions.size(), kMaxRegions,
                        "ERROR: Maximimum number of REGION objects exceeded", attrs, &name)) {
        tcRegion r;
        r.name = name;
        m_regions.push_back(r);
    }
}

void tcBenchMaster::start_font(const char*, const char** attrs)
{
    QString name;
    if (open_pool_entry(m_font_index, m_fonts.size(), kMaxFonts,
                        "ERROR: Maximimum number of FONT objects exceeded", attrs, &name)) {
        m_fonts.push_back(std::make_unique<tcFontRecord>());
        m_fonts.back()->name = name;
    }
}

void tcBenchMaster::start_screen(const char*, const char** attrs)
{
    auto screen = std::make_unique<tcScreen>();
    screen->name = full_name(local_name(attrs));
    level().set_object(screen.get());
    m_screens.push_back(std::move(screen));
}

void tcBenchMaster::start_screen_obj(const char*, const char** attrs)
{
    auto* screen = parent().object<tcScreen>();
    const QString name = full_name(local_name(attrs));
    if (!screen) {
        set_state(-1);
        return;
    }
    for (size_t i = 0; i < screen->objects.size(); ++i) {
        if (screen->objects[i].name == name) {
            level().user1 = intptr_t(i);
            level().set_object(screen);
            return;
        }
    }
    tcScreenObject o;
    o.name = name;
    level().user1 = intptr_t(screen->objects.size());
    level().set_object(screen);
    screen->objects.push_back(o);
}

void tcBenchMaster::start_image(const char*, const char** attrs)
{
    const QString name = full_name(local_name(attrs));
    tcGuiObject* o = find_object(name);
    if (o && o->type_code() != kGuiImage) {
        log_message(
            "ERROR: Image \"%s\" is already defined as another kind of object, on line %ld of the skin "
            "file.",
            name.toUtf8().constData(), line_number());
        set_state(-1);
        return;
    }
    if (!o) {
        o = new tcGuiImage(name, this, take_object_id());
        o->m_line = int(line_number());
        add_object(o);
    }
    level().set_object(o);
}

void tcBenchMaster::start_object(const char* element, const char** attrs)
{
    const tcObjectClass* cls = nullptr;
    for (const tcObjectClass& c : kObjectClasses) {
        if (std::strcmp(c.element, element) == 0)
            cls = &c;
    }
    if (!cls) {
        set_state(-1);
        return;
    }
    const QString name = full_name(local_name(attrs));
    tcGuiObject* o = find_object(name);
    if (o && o->type_code() != cls->type) {
        // The element must not alter an object of another class: it is skipped whole.
        log_message(
            "ERROR: \"%s\" is already defined as another kind of object; the %s element on line %ld of "
            "the skin file is ignored.",
            name.toUtf8().constData(), element, line_number());
        set_state(-1);
        return;
    }
    if (!o) {
        o = cls->create(name, this, take_object_id());
        o->m_line = int(line_number());
        add_object(o);
    }
    level().set_object(o);
    if (cls->type == kGuiRadioGroup)
        m_radio_group = static_cast<tcGuiRadioGroup*>(o);
    if (cls->type == kGuiFrame || cls->type == kGuiLabel || cls->type == kGuiRadioGroup)
        push_container(next_anonymous_name());
}

void tcBenchMaster::start_child(const char*, const char**)
{
    level().user2 = parent().user2;
    if (!level().user2)
        set_state(-1);
}

void tcBenchMaster::start_radio_item(const char*, const char** attrs)
{
    // Radio items are named by their id alone, without the container prefix.
    const QString name = local_name(attrs);
    tcGuiObject* o = find_object(name);
    if (o && o->type_code() != kGuiRadioItem) {
        log_message(
            "ERROR: Radio item \"%s\" is already defined as another kind of object, on line %ld of the "
            "skin file.",
            name.toUtf8().constData(), line_number());
        set_state(-1);
        return;
    }
    if (!o) {
        auto* item = new tcGuiRadioItem(name, this, take_object_id());
        item->m_line = int(line_number());
        if (m_radio_group)
            m_radio_group->add_item(item);
        add_object(item);
        o = item;
    }
    level().set_object(o);
}

void tcBenchMaster::start_barpos(const char*, const char**)
{
    level().user2 = parent().user2;
    m_barpos = {};
}

void tcBenchMaster::end_barpos()
{
    if (auto* meter = level().object<tcGuiMeter>())
        meter->set_bar_pos(m_barpos.ch, m_barpos.x, m_barpos.y, m_barpos.ovrx, m_barpos.ovry);
}

void tcBenchMaster::end_decoration()
{
    pop_container();
    auto* self = level().object<tcGuiObject>();
    auto* owner = parent().object<tcGuiObject>();
    if (!self || !owner || owner == self)
        return;
    if (self->type_code() == kGuiFrame)
        owner->m_frame = static_cast<tcGuiFrame*>(self);
    else if (self->type_code() == kGuiLabel &&
             !std::count(owner->labels().begin(), owner->labels().end(), self))
        owner->attach_label(static_cast<tcGuiLabel*>(self));
}

void tcBenchMaster::end_radio_group()
{
    pop_container();
}

// ---- Attributes ----

void tcBenchMaster::attr_resource(const char* v, int32_t kind)
{
    const int index = int(level().user1);
    switch (kind) {
    case kAttrRgb:
        m_colours[index].value = parse_colour(v);
        break;
    case kAttrStops:
        m_gradients[index].stops = text_of(v);
        break;
    case kAttrOffsetValue:
        m_offsets[index].value = eval_expr(v);
        break;
    case kAttrRegionX:
        m_regions[index].x = eval_expr(v);
        break;
    case kAttrRegionY:
        m_regions[index].y = eval_expr(v);
        break;
    case kAttrRegionW:
        m_regions[index].w = eval_expr(v);
        break;
    case kAttrRegionH:
        m_regions[index].h = eval_expr(v);
        break;
    case kAttrFontFace:
        m_fonts[index]->family = text_of(v);
        m_fonts[index]->font.setFamily(m_fonts[index]->family);
        break;
    case kAttrFontSize: {
        const int size = std::atoi(v);
        m_fonts[index]->font.setPixelSize(size < 8 ? 5 : size - 3); // "size" 14 is 11 pixels
        break;
    }
    case kAttrFontBold:
        m_fonts[index]->font.setWeight(iflag(v) ? QFont::Bold : QFont::Normal);
        break;
    case kAttrFontItalic:
        m_fonts[index]->font.setItalic(iflag(v));
        break;
    case kAttrFontAngle:
        m_fonts[index]->angle = std::atoi(v);
        break;
    case kAttrFontSpace:
        m_fonts[index]->spacing = std::atoi(v);
        break;
    case kAttrScreenVisible:
        level().object<tcScreen>()->visible = iflag(v);
        break;
    case kAttrScreenImage:
        level().object<tcScreen>()->image = text_of(v);
        break;
    case kAttrScreenMeta:
        level().object<tcScreen>()->meta = text_of(v);
        break;
    case kAttrScreenTitle:
        level().object<tcScreen>()->title = text_of(v);
        break;
    case kAttrScreenNumber:
        level().object<tcScreen>()->number = eval_expr(v);
        break;
    case kAttrScreenX:
        level().object<tcScreen>()->x = eval_expr(v);
        break;
    case kAttrScreenY:
        level().object<tcScreen>()->y = eval_expr(v);
        break;
    case kAttrObjRef:
        level().object<tcScreen>()->objects[index].objref = text_of(v);
        break;
    case kAttrObjMeta:
        level().object<tcScreen>()->objects[index].meta = text_of(v);
        break;
    case kAttrObjX:
        level().object<tcScreen>()->objects[index].xoffset = eval_expr(v);
        break;
    case kAttrObjY:
        level().object<tcScreen>()->objects[index].yoffset = eval_expr(v);
        break;
    default:
        break;
    }
}

void tcBenchMaster::attr_object(const char* v, int32_t kind)
{
    tcGuiObject* o = current_object();
    if (!o)
        return;
    // A name that belongs to another kind of object is reported by image_ref and the attribute
    // is ignored: the field keeps what it had (possibly inherited).
    auto set_image_ref = [this](tcGuiImage*& field, const char* name) {
        if (tcGuiImage* image = image_ref(name))
            field = image;
    };
    // The grammar only lists a class's attributes under that class's elements, and start_object
    // refuses an element whose name belongs to another class, so each cast below, made only where
    // its attribute applies, names the object's own class.
    if (kind >= kAttrListColour0 && kind < kAttrListColour0 + 9) {
        QRgb tcListColours::*const fields[] = {
            &tcListColours::fg,        &tcListColours::bg,        &tcListColours::fg_list,
            &tcListColours::bg_list,   &tcListColours::fg_select, &tcListColours::bg_select,
            &tcListColours::fg_hilite, &tcListColours::bg_hilite, &tcListColours::bg_rail};
        tcListColours& colours =
            o->type_code() == kGuiCombo ? as<tcGuiCombo>(o)->m_colours : as<tcGuiListbox>(o)->m_colours;
        colours.*fields[kind - kAttrListColour0] = parse_colour(v);
        return;
    }
    if (kind >= kAttrCurve1 && kind <= kAttrCurve5) {
        static_cast<tcGuiDynGraph*>(o)->m_curve[kind - kAttrCurve1] = parse_colour(v);
        return;
    }
    switch (kind) {
    case kAttrInherit:
        if (tcGuiObject* source = find_object(text_of(v)))
            o->inherit_from(*source);
        break;
    case kAttrPosX:
        o->set_x(eval_expr(v));
        break;
    case kAttrPosY:
        o->set_y(eval_expr(v));
        break;
    case kAttrPosW:
        o->set_width(eval_expr(v));
        break;
    case kAttrPosH:
        o->set_height(eval_expr(v));
        break;
    case kAttrTextValue:
        o->set_text(text_of(v));
        break;
    case kAttrTextX:
        o->set_text_x(eval_expr(v));
        break;
    case kAttrTextY:
        o->set_text_y(eval_expr(v));
        break;
    case kAttrTextColour:
        o->m_text_color = parse_colour(v);
        break;
    case kAttrTextFont:
        o->set_font(find_font(text_of(v)));
        break;
    case kAttrTextAlign:
        o->m_align = parse_alignment(v);
        break;
    case kAttrBitmapImage:
        if (tcGuiImage* i = image_ref(v))
            o->set_image(i);
        break;
    case kAttrFocusX:
        o->m_focus_x = eval_expr(v);
        break;
    case kAttrFocusY:
        o->m_focus_y = eval_expr(v);
        break;
    case kAttrFocusW:
        o->m_focus_w = eval_expr(v);
        o->m_focus_w_given = true;
        break;
    case kAttrFocusH:
        o->m_focus_h = eval_expr(v);
        o->m_focus_h_given = true;
        break;
    case kAttrFocusImage:
        set_image_ref(o->m_focus_image, v);
        break;
    case kAttrImageFile:
        as<tcGuiImage>(o)->m_path = resolve_image_path(text_of(v));
        break;
    case kAttrImageSections:
        as<tcGuiImage>(o)->m_sections = eval_expr(v);
        break;
    case kAttrImageTrans:
        as<tcGuiImage>(o)->m_key_enabled = true;
        as<tcGuiImage>(o)->m_key = parse_colour(v);
        break;
    case kAttrImageDirection:
        if (std::strcmp(v, "vert") == 0)
            as<tcGuiImage>(o)->m_vertical = true;
        else if (std::strcmp(v, "horz") == 0)
            as<tcGuiImage>(o)->m_vertical = false;
        break;
    case kAttrFrameColour:
        as<tcGuiFrame>(o)->m_fg = parse_colour(v);
        break;
    case kAttrFrameFill:
        as<tcGuiFrame>(o)->m_fill = iflag(v);
        break;
    case kAttrFrameRadius:
        as<tcGuiFrame>(o)->m_radius = int16_t(std::atoi(v));
        break;
    case kAttrFrameBorder:
        as<tcGuiFrame>(o)->m_border = int16_t(std::atoi(v));
        break;
    case kAttrFrameVgrad:
        as<tcGuiFrame>(o)->m_vgrad = gradient_stops(v);
        break;
    case kAttrFrameHgrad:
        as<tcGuiFrame>(o)->m_hgrad = gradient_stops(v);
        break;
    case kAttrFrameImage:
        set_image_ref(as<tcGuiFrame>(o)->m_image, v);
        break;
    case kAttrKnobType:
        apply_keyword(kKnobStyleWords, v, as<tcGuiKnob>(o)->m_style);
        break;
    case kAttrKnobKimage:
        set_image_ref(as<tcGuiKnob>(o)->m_kimage, v);
        break;
    case kAttrKnobLimage:
        set_image_ref(as<tcGuiKnob>(o)->m_limage, v);
        break;
    case kAttrSliderDirection:
        if (std::strcmp(v, "vert") == 0)
            as<tcGuiSlider>(o)->m_horizontal = false;
        else if (std::strcmp(v, "horz") == 0)
            as<tcGuiSlider>(o)->m_horizontal = true;
        break;
    case kAttrSliderRail:
        set_image_ref(as<tcGuiSlider>(o)->m_rail, v);
        break;
    case kAttrSliderThumb:
        set_image_ref(as<tcGuiSlider>(o)->m_thumb, v);
        break;
    case kAttrComboType:
        apply_keyword(kComboTypeWords, v, as<tcGuiCombo>(o)->m_combo_type);
        break;
    case kAttrComboReverse:
        as<tcGuiCombo>(o)->m_reverse = flag(v);
        break;
    case kAttrComboAutoroll:
        as<tcGuiCombo>(o)->set_auto_mode(flag(v));
        break;
    case kAttrEditable:
        (o->type_code() == kGuiCombo ? as<tcGuiCombo>(o)->m_editable : as<tcGuiDisplay>(o)->m_editable) =
            flag(v);
        break;
    case kAttrUnits:
        (o->type_code() == kGuiCombo ? as<tcGuiCombo>(o)->m_units : as<tcGuiDisplay>(o)->m_units) =
            text_of(v);
        break;
    case kAttrDlgRegexp:
        (o->type_code() == kGuiCombo ? as<tcGuiCombo>(o)->m_pattern : as<tcGuiDisplay>(o)->m_pattern) =
            text_of(v);
        break;
    case kAttrDclickable:
        (o->type_code() == kGuiCombo ? as<tcGuiCombo>(o)->m_dclickable : as<tcGuiDisplay>(o)->m_dclickable) =
            flag(v);
        break;
    case kAttrDropRows:
        as<tcGuiCombo>(o)->m_drop_rows = eval_expr(v);
        break;
    case kAttrDropFont:
        if (tcFontRecord* f = find_font(text_of(v))) {
            as<tcGuiCombo>(o)->m_drop_font_rec = f;
            as<tcGuiCombo>(o)->m_drop_font = f->font;
        }
        break;
    case kAttrListType:
        apply_keyword(kListTypeWords, v, as<tcGuiListbox>(o)->m_list_type);
        break;
    case kAttrListSclickable:
        as<tcGuiListbox>(o)->m_clickable = flag(v);
        break;
    case kAttrListItemFont:
        if (tcFontRecord* f = find_font(text_of(v))) {
            as<tcGuiListbox>(o)->m_item_font_rec = f;
            as<tcGuiListbox>(o)->m_item_font = f->font;
        }
        break;
    case kAttrAutorepeat:
        o->set_auto_mode(flag(v));
        break;
    case kAttrMaxchars:
        as<tcGuiDisplay>(o)->m_max_chars = eval_expr(v);
        break;
    case kAttrPad:
        as<tcGuiDisplay>(o)->m_pad = flag(v);
        break;
    case kAttrMarquee:
        o->set_auto_mode(flag(v));
        break;
    case kAttrDispFg:
        as<tcGuiDisplay>(o)->m_fg = parse_colour(v);
        break;
    case kAttrDispBg:
        as<tcGuiDisplay>(o)->m_bg = parse_colour(v);
        as<tcGuiDisplay>(o)->m_transparent = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    case kAttrDispFgError:
        as<tcGuiDisplay>(o)->m_fg_error = parse_colour(v);
        break;
    case kAttrDispBgError:
        as<tcGuiDisplay>(o)->m_bg_error = parse_colour(v);
        as<tcGuiDisplay>(o)->m_transparent_error = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    case kAttrDispFgWarn:
        as<tcGuiDisplay>(o)->m_fg_warn = parse_colour(v);
        break;
    case kAttrDispBgWarn:
        as<tcGuiDisplay>(o)->m_bg_warn = parse_colour(v);
        as<tcGuiDisplay>(o)->m_transparent_warn = std::strcmp(v, "TRANSPARENT") == 0;
        break;
    case kAttrGroupItemImage:
        set_image_ref(as<tcGuiRadioGroup>(o)->m_item_image, v);
        break;
    case kAttrItemX:
        as<tcGuiRadioItem>(o)->m_off_x = eval_expr(v);
        as<tcGuiRadioItem>(o)->m_off_x_set = true;
        break;
    case kAttrItemY:
        as<tcGuiRadioItem>(o)->m_off_y = eval_expr(v);
        as<tcGuiRadioItem>(o)->m_off_y_set = true;
        break;
    case kAttrItemValue:
        as<tcGuiRadioItem>(o)->set_text(text_of(v));
        break;
    case kAttrItemColour:
        as<tcGuiRadioItem>(o)->m_text_color = parse_colour(v);
        break;
    case kAttrItemFont:
        as<tcGuiRadioItem>(o)->set_font(find_font(text_of(v)));
        break;
    case kAttrItemTx:
        as<tcGuiRadioItem>(o)->m_tx = eval_expr(v);
        as<tcGuiRadioItem>(o)->m_tx_set = true;
        break;
    case kAttrItemTy:
        as<tcGuiRadioItem>(o)->m_ty = eval_expr(v);
        as<tcGuiRadioItem>(o)->m_ty_set = true;
        break;
    case kAttrItemImage:
        if (tcGuiImage* i = image_ref(v))
            as<tcGuiRadioItem>(o)->set_image(i);
        break;
    case kAttrBarCh:
        m_barpos.ch = eval_expr(v);
        break;
    case kAttrBarX:
        m_barpos.x = eval_expr(v);
        break;
    case kAttrBarY:
        m_barpos.y = eval_expr(v);
        break;
    case kAttrBarOvrx:
        m_barpos.ovrx = eval_expr(v);
        break;
    case kAttrBarOvry:
        m_barpos.ovry = eval_expr(v);
        break;
    case kAttrMeterTextX:
        o->set_text_x(eval_expr(v));
        as<tcGuiMeter>(o)->m_labels_placed = true;
        break;
    case kAttrMeterTextY:
        o->set_text_y(eval_expr(v));
        as<tcGuiMeter>(o)->m_labels_placed = true;
        break;
    case kAttrMeterBg:
        set_image_ref(as<tcGuiMeter>(o)->m_bg_image, v);
        break;
    case kAttrMeterBar:
        set_image_ref(as<tcGuiMeter>(o)->m_bar_image, v);
        break;
    case kAttrMeterOvr:
        set_image_ref(as<tcGuiMeter>(o)->m_ovr_image, v);
        break;
    case kAttrMeterStyle:
        apply_keyword(kMeterStyleWords, v, as<tcGuiMeter>(o)->m_style);
        break;
    case kAttrMeterClip:
        as<tcGuiMeter>(o)->m_clip = iflag(v);
        break;
    case kAttrMeterVertical:
        as<tcGuiMeter>(o)->m_vertical = iflag(v);
        break;
    case kAttrMeterTicks:
        as<tcGuiMeter>(o)->m_ticks = iflag(v);
        break;
    case kAttrMeterChannels: {
        const int n = std::atoi(v); // "4x" counts 4, "x4" counts 0
        if (n > tcGuiMeter::max_chans())
            log_at_line("ERROR: Maximimum meter channels exceeded, use tcGuiMeter::set_max_chans()");
        as<tcGuiMeter>(o)->set_channels(n);
        break;
    }
    case kAttrPlotBg:
        as<tcGuiGraph>(o)->m_plot_bg = parse_colour(v);
        break;
    case kAttrGutterFg:
        as<tcGuiGraph>(o)->m_gutter_fg = parse_colour(v);
        break;
    case kAttrGutterBg:
        as<tcGuiGraph>(o)->m_gutter_bg = parse_colour(v);
        break;
    case kAttrAxisMajor:
        as<tcGuiGraph>(o)->m_axis_major = parse_colour(v);
        break;
    case kAttrAxisMinor:
        as<tcGuiGraph>(o)->m_axis_minor = parse_colour(v);
        break;
    case kAttrAudio:
        static_cast<tcGuiApGraph*>(o)->m_audio = parse_colour(v);
        break;
    default:
        break;
    }
}

// tcSkinGrammar: the element and attribute tables of "skin.xml", its parse states and the class
// each object element creates. Adding an object class touches that class and a row here.
#include "skin/tcSkinGrammar.h"

#include "skin/tcBenchMaster.h"
#include "skin/tcGuiApGraph.h"
#include "skin/tcGuiButton.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiDynGraph.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcGuiLamp.h"
#include "skin/tcGuiListbox.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"
#include "skin/tcSkinAttr.h"

#include <cstring>

namespace {
// Parse states of the skin grammar. Elements without children get kStLeaf, which has no record,
// so anything inside them is skipped.
enum State : int32_t
{
    // State outside any element; its only accepted child is "skin".
    kStDocument = 0,
    // Entered for the root "skin" element.
    kStSkin = 1,
    // Entered for "container", which accepts the same children as "skin", so containers nest;
    // unlike kStSkin, its row has an end handler.
    kStContainer,
    // Entered for "screen", whose only accepted child is "obj".
    kStScreen,
    kStLabel,
    kStImage,
    kStFrame,
    kStButton,
    kStCombo,
    kStListbox,
    // Shared by "lamp" and "checkbox": both accept the same children, and kObjectClasses picks the
    // class for each by element name.
    kStLampOrCheck,
    kStKnob,
    kStSlider,
    kStDisplay,
    kStRadioGroup,
    kStMeter,
    // Entered for "barpos" inside a meter. It is a real state rather than kStLeaf because only a
    // state with a row can carry an end handler, and barpos needs end_barpos.
    kStBarpos,
    kStApGraph,
    kStDynGraph,
    // New states take values below this one and need their own row in kSkinGrammar.
    kStLeaf = 100
};

using M = tcBenchMaster;
// R sends an attribute to the bench's attr_resource and O to attr_object. Every table row pairs
// one of them with a kind, following the split in tcSkinAttrKind: resource kinds lie below
// kAttrInherit, object kinds start at it.
constexpr auto R = &tcXmlData::attr<&M::attr_resource>;
constexpr auto O = &tcXmlData::attr<&M::attr_object>;

// Resource elements.
const tcXmlAttr kColourAttrs[] = {{"rgb", kAttrRgb, R}, {}};
// Every attribute and element table here ends with an empty {} row, which marks its end; a new row
// goes before it.
const tcXmlAttr kGradientAttrs[] = {{"stops", kAttrStops, R}, {}};
const tcXmlAttr kOffsetAttrs[] = {{"value", kAttrOffsetValue, R}, {}};
// Region, colour, gradient, offset and font elements open kStLeaf, so all they carry is in these
// attributes.
const tcXmlAttr kRegionAttrs[] = {
    {"x", kAttrRegionX, R}, {"y", kAttrRegionY, R}, {"w", kAttrRegionW, R}, {"h", kAttrRegionH, R}, {}};
const tcXmlAttr kFontAttrs[] = {{"face", kAttrFontFace, R},
                                {"size", kAttrFontSize, R},
                                {"bold", kAttrFontBold, R},
                                {"italic", kAttrFontItalic, R},
                                {"angle", kAttrFontAngle, R},
                                {"space", kAttrFontSpace, R},
                                {}};
// Screen attributes sit on the "screen" element itself, and its "obj" children take kObjAttrs,
// which are also resource kinds.
const tcXmlAttr kScreenAttrs[] = {{"visible", kAttrScreenVisible, R},
                                  {"image", kAttrScreenImage, R},
                                  {"meta", kAttrScreenMeta, R},
                                  {"title", kAttrScreenTitle, R},
                                  {"number", kAttrScreenNumber, R},
                                  {"x", kAttrScreenX, R},
                                  {"y", kAttrScreenY, R},
                                  {}};
// xoffset and yoffset map to kAttrObjX and kAttrObjY, which are resource kinds distinct from the
// object kinds kAttrPosX and kAttrPosY.
const tcXmlAttr kObjAttrs[] = {{"objref", kAttrObjRef, R},
                               {"meta", kAttrObjMeta, R},
                               {"xoffset", kAttrObjX, R},
                               {"yoffset", kAttrObjY, R},
                               {}};

// Object elements.
const tcXmlAttr kInheritAttrs[] = {{"inherit", kAttrInherit, O}, {}};
// Frame attributes sit on the "frame" element itself, and the same table serves a frame at top
// level and one nested in a label, frame or radiogroup. Here "color" means kAttrFrameColour, not a
// text colour.
const tcXmlAttr kFrameAttrs[] = {
    {"inherit", kAttrInherit, O},    {"color", kAttrFrameColour, O},  {"fill", kAttrFrameFill, O},
    {"radius", kAttrFrameRadius, O}, {"border", kAttrFrameBorder, O}, {"vgrad", kAttrFrameVgrad, O},
    {"hgrad", kAttrFrameHgrad, O},   {"image", kAttrFrameImage, O},   {}};
// The "image" element takes object kinds through O, yet it is opened by start_image and has no row
// in kObjectClasses, so find_object_class returns null for it.
const tcXmlAttr kImageAttrs[] = {{"file", kAttrImageFile, O},
                                 {"sections", kAttrImageSections, O},
                                 {"trans", kAttrImageTrans, O},
                                 {"direction", kAttrImageDirection, O},
                                 {}};
// Knob, slider, combo and listbox take one attribute besides inherit on the element itself. The
// other object elements take inherit alone, and ap_graph and dyngraph have no attribute table.
const tcXmlAttr kKnobAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrKnobType, O}, {}};
const tcXmlAttr kSliderAttrs[] = {{"inherit", kAttrInherit, O}, {"direction", kAttrSliderDirection, O}, {}};
// Combo "type" is accepted both here and in the "mode" child, both as kAttrComboType; listbox
// "type" is accepted both here and in kListboxModeAttrs, as kAttrListType.
const tcXmlAttr kComboAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrComboType, O}, {}};
const tcXmlAttr kListboxAttrs[] = {{"inherit", kAttrInherit, O}, {"type", kAttrListType, O}, {}};

// Child elements.
const tcXmlAttr kPositionAttrs[] = {
    {"x", kAttrPosX, O}, {"y", kAttrPosY, O}, {"w", kAttrPosW, O}, {"h", kAttrPosH, O}, {}};
// Text child of label, button, combo, listbox, lamp, checkbox, knob and slider; display and meter
// use their own text tables.
const tcXmlAttr kTextAttrs[] = {{"value", kAttrTextValue, O},
                                {"x", kAttrTextX, O},
                                {"y", kAttrTextY, O},
                                {"color", kAttrTextColour, O},
                                {"font", kAttrTextFont, O},
                                {"align", kAttrTextAlign, O},
                                {}};
// A display's text has no value or colour attribute, since its colours come from its "color"
// child; maxchars and pad are accepted only here.
const tcXmlAttr kDisplayTextAttrs[] = {{"font", kAttrTextFont, O},
                                       {"x", kAttrTextX, O},
                                       {"y", kAttrTextY, O},
                                       {"align", kAttrTextAlign, O},
                                       {"maxchars", kAttrMaxchars, O},
                                       {"pad", kAttrPad, O},
                                       {}};
// Meter text positions have kinds of their own (kAttrMeterTextX and kAttrMeterTextY), while its
// colour shares kAttrTextColour with the other text tables.
const tcXmlAttr kMeterTextAttrs[] = {
    {"x", kAttrMeterTextX, O}, {"y", kAttrMeterTextY, O}, {"color", kAttrTextColour, O}, {}};
const tcXmlAttr kBitmapAttrs[] = {{"image", kAttrBitmapImage, O}, {}};
// Knob and slider bitmaps accept the common "image" plus two images of their own. Radiogroup adds
// "item", and the meter uses bg, bar and ovr instead of "image".
const tcXmlAttr kKnobBitmapAttrs[] = {
    {"image", kAttrBitmapImage, O}, {"kimage", kAttrKnobKimage, O}, {"limage", kAttrKnobLimage, O}, {}};
const tcXmlAttr kSliderBitmapAttrs[] = {
    {"image", kAttrBitmapImage, O}, {"rail", kAttrSliderRail, O}, {"thumb", kAttrSliderThumb, O}, {}};
const tcXmlAttr kGroupBitmapAttrs[] = {{"image", kAttrBitmapImage, O}, {"item", kAttrGroupItemImage, O}, {}};
const tcXmlAttr kMeterBitmapAttrs[] = {
    {"bg", kAttrMeterBg, O}, {"bar", kAttrMeterBar, O}, {"ovr", kAttrMeterOvr, O}, {}};
// Focus has a rectangle and image of its own, separate from the "position" child.
const tcXmlAttr kFocusAttrs[] = {{"x", kAttrFocusX, O}, {"y", kAttrFocusY, O},         {"w", kAttrFocusW, O},
                                 {"h", kAttrFocusH, O}, {"image", kAttrFocusImage, O}, {}};
const tcXmlAttr kButtonModeAttrs[] = {{"autorepeat", kAttrAutorepeat, O}, {}};
// editable, units, dlgregexp and dclickable map to the same kinds in display and combo modes.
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
// Listbox mode takes type and sclickable.
const tcXmlAttr kListboxModeAttrs[] = {
    {"type", kAttrListType, O}, {"sclickable", kAttrListSclickable, O}, {}};
// Display colours come in fg/bg pairs for the normal, error and warn states.
const tcXmlAttr kDisplayColourAttrs[] = {{"fg", kAttrDispFg, O},
                                         {"bg", kAttrDispBg, O},
                                         {"fg_error", kAttrDispFgError, O},
                                         {"bg_error", kAttrDispBgError, O},
                                         {"fg_warn", kAttrDispFgWarn, O},
                                         {"bg_warn", kAttrDispBgWarn, O},
                                         {}};
// Offsets 0 to 8 follow the order listed beside kAttrListColour0 in tcSkinAttr.h.
// kAttrListColourLast is offset 8 and ends the enum, so a further colour needs the enum extended
// first.
const tcXmlAttr kListColourAttrs[] = {
    {"fg", kAttrListColour0 + 0, O},        {"bg", kAttrListColour0 + 1, O},
    {"fg_list", kAttrListColour0 + 2, O},   {"bg_list", kAttrListColour0 + 3, O},
    {"fg_select", kAttrListColour0 + 4, O}, {"bg_select", kAttrListColour0 + 5, O},
    {"fg_hilite", kAttrListColour0 + 6, O}, {"bg_hilite", kAttrListColour0 + 7, O},
    {"bg_rail", kAttrListColour0 + 8, O},   {}};
// Combo only: the drop child takes a row count and a font.
const tcXmlAttr kDropAttrs[] = {{"rows", kAttrDropRows, O}, {"font", kAttrDropFont, O}, {}};
// The listbox "item" child takes a font only.
const tcXmlAttr kListItemAttrs[] = {{"font", kAttrListItemFont, O}, {}};
// Radio items take their own x, y, value, color, font, tx, ty and image, all as kAttrItem* kinds.
const tcXmlAttr kRadioItemAttrs[] = {
    {"x", kAttrItemX, O},          {"y", kAttrItemY, O},         {"value", kAttrItemValue, O},
    {"color", kAttrItemColour, O}, {"font", kAttrItemFont, O},   {"tx", kAttrItemTx, O},
    {"ty", kAttrItemTy, O},        {"image", kAttrItemImage, O}, {}};
// Barpos kinds are kAttrBar*; unlike the other meter children, this element opens kStBarpos.
const tcXmlAttr kBarposAttrs[] = {{"ch", kAttrBarCh, O},     {"x", kAttrBarX, O},       {"y", kAttrBarY, O},
                                  {"ovrx", kAttrBarOvrx, O}, {"ovry", kAttrBarOvry, O}, {}};
// Meter type takes style, clip, vertical, ticks and channels.
const tcXmlAttr kMeterTypeAttrs[] = {{"style", kAttrMeterStyle, O},       {"clip", kAttrMeterClip, O},
                                     {"vertical", kAttrMeterVertical, O}, {"ticks", kAttrMeterTicks, O},
                                     {"channels", kAttrMeterChannels, O}, {}};
// The ap_graph and dyngraph colour tables share their first five rows and kinds; ap_graph adds
// audio.
const tcXmlAttr kApGraphColourAttrs[] = {{"plot_bg", kAttrPlotBg, O},
                                         {"gutter_fg", kAttrGutterFg, O},
                                         {"gutter_bg", kAttrGutterBg, O},
                                         {"axis_major", kAttrAxisMajor, O},
                                         {"axis_minor", kAttrAxisMinor, O},
                                         {"audio", kAttrAudio, O},
                                         {}};
// curve_1 to curve_5 are kAttrCurve1 plus 0 to 4, and kAttrCurve5 is defined as the last of them,
// so kAttrListColour0 follows right after.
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

// All object elements share kStartObject, and most plain children share kStartChild; rows differ
// only by name, attribute table and next state. Elements that need setup of their own (skin,
// container, resources, screen, obj, image, radio item, barpos) name a dedicated start handler
// instead.
constexpr auto kStartObject = &tcXmlData::start<&M::start_object>;
constexpr auto kStartChild = &tcXmlData::start<&M::start_child>;

// At document level only "skin" is accepted, with no attribute table, and parsing moves to
// kStSkin.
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

// An "obj" row is a leaf, so anything inside it is skipped.
const tcXmlElem kScreenElems[] = {{"obj", kObjAttrs, &tcXmlData::start<&M::start_screen_obj>, kStLeaf}, {}};

// Labels, and frames in kFrameElems, may contain frames and labels that reopen kStFrame and
// kStLabel, so decoration nests to any depth; both states end with end_decoration.
const tcXmlElem kLabelElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"focus", kFocusAttrs, kStartChild, kStLeaf},       {"frame", kFrameAttrs, kStartObject, kStFrame},
    {"label", kInheritAttrs, kStartObject, kStLabel},   {}};
// An image takes only a position child.
const tcXmlElem kImageElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf}, {}};
const tcXmlElem kFrameElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                 {"frame", kFrameAttrs, kStartObject, kStFrame},
                                 {"label", kInheritAttrs, kStartObject, kStLabel},
                                 {}};
// Button mode takes autorepeat alone.
const tcXmlElem kButtonElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"mode", kButtonModeAttrs, kStartChild, kStLeaf},   {}};
// The combo "color" child uses the nine list colours, and "drop" is its own child.
const tcXmlElem kComboElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"color", kListColourAttrs, kStartChild, kStLeaf},  {"drop", kDropAttrs, kStartChild, kStLeaf},
    {"mode", kComboModeAttrs, kStartChild, kStLeaf},    {}};
// The listbox shares the list colour table with combo and adds an "item" child for its font.
const tcXmlElem kListboxElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf}, {"text", kTextAttrs, kStartChild, kStLeaf},
    {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},     {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"item", kListItemAttrs, kStartChild, kStLeaf},     {"color", kListColourAttrs, kStartChild, kStLeaf},
    {"mode", kListboxModeAttrs, kStartChild, kStLeaf},  {}};
// Lamp and checkbox share this list because they share kStLampOrCheck.
const tcXmlElem kLampOrCheckElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                       {"text", kTextAttrs, kStartChild, kStLeaf},
                                       {"bitmap", kBitmapAttrs, kStartChild, kStLeaf},
                                       {"focus", kFocusAttrs, kStartChild, kStLeaf},
                                       {}};
// Knob and slider differ from lamp and checkbox only in their bitmap tables.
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
// A display has no bitmap or focus child.
const tcXmlElem kDisplayElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                   {"text", kDisplayTextAttrs, kStartChild, kStLeaf},
                                   {"color", kDisplayColourAttrs, kStartChild, kStLeaf},
                                   {"mode", kDisplayModeAttrs, kStartChild, kStLeaf},
                                   {}};
// Radio items are opened by start_radio_item rather than kStartChild, and the group can also hold
// frames and labels; the state ends with end_radio_group.
const tcXmlElem kRadioGroupElems[] = {
    {"position", kPositionAttrs, kStartChild, kStLeaf},
    {"bitmap", kGroupBitmapAttrs, kStartChild, kStLeaf},
    {"focus", kFocusAttrs, kStartChild, kStLeaf},
    {"item", kRadioItemAttrs, &tcXmlData::start<&M::start_radio_item>, kStLeaf},
    {"frame", kFrameAttrs, kStartObject, kStFrame},
    {"label", kInheritAttrs, kStartObject, kStLabel},
    {}};
// Barpos has its own start handler and state, while the meter's other children are leaves.
const tcXmlElem kMeterElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                 {"barpos", kBarposAttrs, &tcXmlData::start<&M::start_barpos>, kStBarpos},
                                 {"text", kMeterTextAttrs, kStartChild, kStLeaf},
                                 {"bitmap", kMeterBitmapAttrs, kStartChild, kStLeaf},
                                 {"type", kMeterTypeAttrs, kStartChild, kStLeaf},
                                 {}};
// The graphs accept only position and their own colour table.
const tcXmlElem kApGraphElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                   {"color", kApGraphColourAttrs, kStartChild, kStLeaf},
                                   {}};
const tcXmlElem kDynGraphElems[] = {{"position", kPositionAttrs, kStartChild, kStLeaf},
                                    {"color", kDynGraphColourAttrs, kStartChild, kStLeaf},
                                    {}};
// Holds only the end row, so nothing nested inside barpos is accepted, yet kStBarpos still has a
// row to carry end_barpos.
const tcXmlElem kNoElems[] = {{}};

// One row per state, in enum order: the state, the elements it accepts and, for container, label,
// frame, radiogroup and barpos, the handler run when the element closes. A row with state -1 and
// no elements ends the table.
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
template <class T>
tcGuiObject* make(const QString& name, tcBench* bench, int id)
{
    // Every class listed below needs a constructor taking (name, bench, id); the object is built
    // with new and the pointer is returned to the caller.
    return new T(name, bench, id);
}

// The 14 rows match the 14 object elements of kSkinElems by name; lamp and checkbox share a state
// but get different classes here. There is no end row, because the table is walked as an array,
// not to a sentinel.
const tcSkinObjectClass kObjectClasses[] = {
    {"label", kGuiLabel, &make<tcGuiLabel>},        {"frame", kGuiFrame, &make<tcGuiFrame>},
    {"button", kGuiButton, &make<tcGuiButton>},     {"checkbox", kGuiCheckBox, &make<tcGuiCheckBox>},
    {"lamp", kGuiLamp, &make<tcGuiLamp>},           {"knob", kGuiKnob, &make<tcGuiKnob>},
    {"slider", kGuiSlider, &make<tcGuiSlider>},     {"radiogroup", kGuiRadioGroup, &make<tcGuiRadioGroup>},
    {"display", kGuiDisplay, &make<tcGuiDisplay>},  {"combo", kGuiCombo, &make<tcGuiCombo>},
    {"listbox", kGuiListbox, &make<tcGuiListbox>},  {"meter", kGuiMeter, &make<tcGuiMeter>},
    {"ap_graph", kGuiApGraph, &make<tcGuiApGraph>}, {"dyngraph", kGuiDynGraph, &make<tcGuiDynGraph>},
};
} // namespace

const tcXmlState* skin_grammar()
{
    // The table is static, so the returned pointer stays valid for the whole program.
    return kSkinGrammar;
}

const tcSkinObjectClass* find_object_class(const char* element)
{
    // Linear search with exact, case-sensitive strcmp, so element must not be null. Resource
    // elements and "image" have no row.
    for (const tcSkinObjectClass& c : kObjectClasses) {
        if (std::strcmp(c.element, element) == 0)
            return &c;
    }
    // Unknown names, including resource elements, give null.
    return nullptr;
}

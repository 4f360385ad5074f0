/*
 * Describes the UI enumerations and components to the type registry under fixed names, each
 * component with its base type. RegisterUITypes is the entry point and runs the enumerations
 * before the components. Members bound with Field are reached directly, while those bound with
 * Property go through a getter and a setter, so the choice decides whether a write runs the
 * component's own code.
 */
#include "engine/register_engine_types.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/graphic.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Enumerations first: field registration looks up their names.
void RegisterUIEnums(TypeRegistry& r) {
    // In these tables each name carries an explicit integer, which has to stay equal to the
    // enumerator's value; reordering an enum means changing its table too.
    r.RegisterEnum<RenderMode>("RenderMode", {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}});
    r.RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    r.RegisterEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    // Text computes with these values: the row is value / 3 and the column value % 3, so
    // MiddleRight, 5, is row 1 and column 2. Any other numbering would move the text.
    r.RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                                              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                                              {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
    r.RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    // An enum nested in a class is registered with the class name in front, which keeps short
    // names such as Direction, Corner and Axis apart from those of other classes.
    r.RegisterEnum<Slider::Direction>("Slider.Direction",
                                      {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    // The values are not consecutive: Drop is 6 and BeginDrag 13, so a value cannot be worked out
    // from its place in the list.
    r.RegisterEnum<EventTriggerType>("EventTriggerType", {{"PointerEnter", 0}, {"PointerExit", 1}, {"PointerDown", 2},
                                                          {"PointerUp", 3}, {"PointerClick", 4}, {"Drag", 5},
                                                          {"Drop", 6}, {"BeginDrag", 13}, {"EndDrag", 14}});
    // The numbers combine two choices: right adds 1 and lower adds 2, which makes LowerRight 3.
    r.RegisterEnum<GridLayoutGroup::Corner>("GridLayoutGroup.Corner",
                                            {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    r.RegisterEnum<GridLayoutGroup::Axis>("GridLayoutGroup.Axis", {{"Horizontal", 0}, {"Vertical", 1}});
    r.RegisterEnum<GridLayoutGroup::Constraint>("GridLayoutGroup.Constraint",
                                                {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
}

}  // namespace

// Slider names this function as a friend with exactly this signature, which is what allows
// &Slider::value_ and the other private members below. Renaming it or moving it into the unnamed
// namespace would stop that from compiling.
void RegisterUITypes(TypeRegistry& r) {
    RegisterUIEnums(r);

    // A direct write to sortingOrder announces nothing. UISystem::UpdateLayout notices it by
    // comparing the field with the key it stored at the last sort.
    r.Register<Canvas, Behaviour>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera, "The camera a ScreenSpaceCamera canvas is drawn through")
        .Field("sortingOrder", &Canvas::sortingOrder, "Canvases draw in ascending order");
    r.Register<CanvasScaler, Behaviour>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor, "The scale of ConstantPixelSize")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight, "0 matches the width, 1 the height");
    // UISystem keeps resolved copies of alpha and blocksRaycasts until the groups are resolved
    // again, so a bare write to a member would not reach the screen or the raycasts by itself.
    // These entries therefore use the setters.
    r.Register<CanvasGroup, Behaviour>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups, &CanvasGroup::set_ignoreParentGroups);

    // Image and Text both name Graphic as their base below, so the members they share are listed
    // once, here.
    r.Register<Graphic, Behaviour>("Graphic")
        .Property("color", &Graphic::color, &Graphic::set_color)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::set_raycastTarget, "Whether it catches the pointer");
    r.Register<Image, Graphic>("Image")
        .Property("sprite", &Image::sprite, &Image::set_sprite)
        .Property("preserveAspect", &Image::preserveAspect, &Image::set_preserveAspect, "Keep the sprite's proportions")
        .Method("SetNativeSize", &Image::SetNativeSize);
    // The setters compare with the old value and mark the graphic dirty. Binding text_ or
    // fontSize_ as raw fields would change the value and leave the previous mesh on screen.
    r.Register<Text, Graphic>("Text")
        .Property("text", &Text::text, &Text::set_text)
        .Property("fontSize", &Text::fontSize, &Text::set_fontSize)
        .Property("alignment", &Text::alignment, &Text::set_alignment)
        .Property("horizontalOverflow", &Text::horizontalOverflow, &Text::set_horizontalOverflow)
        .Property("lineSpacing", &Text::lineSpacing, &Text::set_lineSpacing);
    // ModifyMesh is pure virtual, so no object has exactly this type; the entry gives concrete
    // effects a base to name. It has no members of its own to list.
    r.Register<BaseMeshEffect, Behaviour>("BaseMeshEffect");

    // Only interactable goes through a setter. The colours, the target and the event are bound
    // directly, so writing them runs no Button code.
    r.Register<Button, Behaviour>("Button")
        .Property("interactable", &Button::interactable, &Button::set_interactable)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("onClick", &Button::onClick)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    // Raw fields: a file sets them in any order; the value is clamped when the slider comes on.
    r.Register<Slider, Behaviour>("Slider")
        .Field("interactable", &Slider::interactable_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction_)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Method("set_value", &Slider::set_value);
    r.Register<EventTrigger, Behaviour>("EventTrigger").Field("triggers", &EventTrigger::triggers);
    // UpdateLayout applies only the grids that have been queued, so a changed setting has no
    // effect until its grid is queued again. Each setting is bound through its setter, not as a
    // raw field.
    r.Register<GridLayoutGroup, Behaviour>("GridLayoutGroup")
        .Property("padding", &GridLayoutGroup::padding, &GridLayoutGroup::set_padding)
        .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis)
        .Property("childAlignment", &GridLayoutGroup::childAlignment, &GridLayoutGroup::set_childAlignment)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
}

}  // namespace engine

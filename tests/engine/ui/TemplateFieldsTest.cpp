/*
 * Reads screen templates from JSON, makes a live copy of the result and checks that the fields
 * given in the text reach the UI components. The first test takes the whole path: parse, build an
 * asset tree with TemplateReader, instantiate it under a canvas, update the canvases, then look up
 * objects by name and compare fields and computed rects. References between components are checked
 * on the copy, as they have to point inside it and not back into the asset. The second test covers
 * the failure path, where an unknown field name has to end in a ContentError.
 */
#include <nlohmann/json.hpp>

#include "UIFixture.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/TemplateReader.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace {

using engine::Vector2;

TEST_F(UITest, ScreenTemplatesSetTheUIComponentsFields) {
    const auto json = nlohmann::json::parse(R"({
      "name": "ViewDemo",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0.5, "interactable": false}},
        {"type": "ToggleGroup", "id": "tabs", "fields": {"allowSwitchOff": true}}
      ],
      "children": [
        {"name": "button_ok", "components": [
          {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                                                "sizeDelta": [200, 80], "anchoredPosition": [-10, 20]}},
          {"type": "Image", "id": "okImage", "fields": {"color": "#FF000080", "type": 3, "fillAmount": 0.25}},
          {"type": "Button", "fields": {"targetGraphic": {"ref": "okImage"}, "interactable": false,
                                        "colors": {"fadeDuration": 0.3}}}
        ], "children": [
          {"name": "tmp_ok", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [4, 4],
                                                  "offsetMax": [-4, -4]}},
            {"type": "RichText", "fields": {"text": "确定 <sprite name=RA>", "fontSize": 40, "alignment": 4}}
          ]}
        ]},
        {"name": "toggle", "components": [
          {"type": "RectTransform"},
          {"type": "Graphic"},
          {"type": "Toggle", "fields": {"group": {"ref": "tabs"}, "isOn": true}},
          {"type": "HorizontalLayoutGroup", "fields": {"spacing": 12, "padding": {"left": 3}}}
        ]}
      ]
    })");
    // The file name passed here is only a label for the reader, since the JSON is already parsed.
    engine::GameObject* asset = engine::TemplateReader::ReadTemplate(json, "ViewDemo.json");
    ASSERT_NE(asset, nullptr);
    engine::Canvas* canvas = OverlayCanvas();
    // What is checked from here on is the copy; the asset itself is never placed under the canvas.
    engine::GameObject* view = engine::Object::Instantiate(*asset, canvas->transform());
    engine::Canvas::ForceUpdateCanvases();

    auto* root = dynamic_cast<engine::RectTransform*>(view->transform());
    ASSERT_NE(root, nullptr);
    // Anchors from 0 to 1 with a zero sizeDelta stretch the root over its parent, so it takes the
    // canvas's full 1080x1920.
    ExpectNear(root->rect().size(), {1080, 1920});
    EXPECT_EQ(view->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);

    auto* ok = dynamic_cast<engine::RectTransform*>(view->transform()->Find("button_ok"));
    ASSERT_NE(ok, nullptr);
    ExpectNear(ok->anchoredPosition(), {-10, 20});
    auto* image = ok->gameObject()->GetComponent<engine::Image>();
    // The template gives the enum as the number 3, and this pins which member that number selects.
    EXPECT_EQ(image->type, engine::Image::Type::Filled);
    // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so 128/255.
    EXPECT_NEAR(image->color.a, 128 / 255.0f, 1e-6f);
    auto* button = ok->gameObject()->GetComponent<engine::Button>();
    EXPECT_EQ(button->targetGraphic.get(), image) << "the reference maps onto the copy";
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(button->colors.fadeDuration, 0.3f);

    auto* label = view->transform()->Find("button_ok/tmp_ok")->gameObject()->GetComponent<engine::RichText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "确定 <sprite name=RA>");
    EXPECT_EQ(label->alignment, engine::TextAnchor::MiddleCenter);
    // The label stretches over the 200x80 button with 4 units taken off each side: 200 - 8 = 192
    // and 80 - 8 = 72.
    ExpectNear(label->rectTransform()->rect().size(), {192, 72});

    auto* toggle = view->transform()->Find("toggle")->gameObject()->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    // The "tabs" id is declared on the root and used by a child, so a reference has to resolve
    // across objects of one template.
    EXPECT_EQ(toggle->group.get(), view->GetComponent<engine::ToggleGroup>());
    EXPECT_EQ(toggle->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()->padding.left, 3);
}

TEST_F(UITest, AMisspeltUIFieldNamesFileAndPath) {
    const auto json = nlohmann::json::parse(R"({"name": "Bad", "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0]}},
        {"type": "Image", "fields": {"fillAmmount": 1}}]})");
    try {
        // The RectTransform entry is valid, so the misspelt Image field is what the reader has to
        // stop at.
        engine::TemplateReader::ReadTemplate(json, "Bad.json");
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        // The message has to name both the file and the field, or a content author could not find
        // the mistake.
        EXPECT_NE(message.find("Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("fillAmmount"), std::string::npos) << message;
    }
}

}  // namespace

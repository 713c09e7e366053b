#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/ui/graphics/Canvas.h"
#include "engine/ui/graphics/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"
#include "engine/ui/text/RichText.h"
#include "engine/ui/text/Text.h"

namespace {

using engine::Image;
using engine::RectTransform;

// A canvas update as a renderer sees it: the meshes are built when it reads the draw list.
void DrawnUpdate() {
    engine::Canvas::ForceUpdateCanvases();
    engine::Canvas::BuildMeshes();
}

// A shop-like screen on a 1080x1920 canvas with `graphics` graphics: a list of rows (icon and label in a row
// group), a grid of cells (filled gauge and rich label), and free images with rich labels, a sixth of the
// graphics each. Half are labels of mixed Chinese and ASCII text, half images of every type; a few layout groups.
struct Screen {
    std::shared_ptr<engine::Texture2D> texture = std::make_shared<engine::Texture2D>(64, 64);
    engine::Sprite plain{texture, engine::Rect(0, 0, 64, 64)};
    engine::Sprite bordered{texture, engine::Rect(0, 0, 64, 64), {0.5f, 0.5f}, {12, 12, 12, 12}};
    std::vector<engine::TextGraphic*> labels;
    std::vector<engine::Graphic*> images;

    explicit Screen(int graphics) {
        const int each = graphics / 6;
        texture->wrapMode = engine::TextureWrapMode::Repeat;
        RectTransform* root = RectTransform::Create("Canvas");
        root->gameObject()->AddComponent<engine::Canvas>();
        root->gameObject()->AddComponent<engine::CanvasScaler>()->referenceResolution = {1080, 1920};

        RectTransform* list = Child(root, "List", {500, 1800}, {-270, 0});
        list->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->spacing = 2;
        RectTransform* grid = Child(root, "Grid", {540, 1000}, {270, 400});
        auto* cells = grid->gameObject()->AddComponent<engine::GridLayoutGroup>();
        cells->cellSize = {100, 90};
        cells->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        cells->constraintCount = 5;

        for (int i = 0; i < each; ++i) {
            RectTransform* row = Child(list, "Row", {500, 16});
            auto* rowGroup = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
            rowGroup->childForceExpandWidth = false;
            AddImage(Child(row, "Icon", {16, 16}), i);
            AddLabel<engine::Text>(Child(row, "Name", {400, 16}),
                                   "第" + std::to_string(i + 1) + "名 Racer_" + std::to_string(i) + " 得分 " +
                                       std::to_string(i * 37));
        }
        for (int i = 0; i < each; ++i) {
            RectTransform* cell = Child(grid, "Cell", {100, 90});
            AddImage(Child(cell, "Gauge", {80, 60}), i + 1);
            AddLabel<engine::RichText>(Child(cell, "Price", {100, 24}),
                                       "<color=#ffcc00>金币</color> x<b>" + std::to_string(i * 10) + "</b>");
        }
        for (int i = 0; i < each; ++i) {
            const engine::Vector2 at(-500.0f + static_cast<float>(i % 10) * 100.0f,
                                     -900.0f + static_cast<float>(i / 10) * 40.0f);
            AddImage(Child(root, "Badge", {90, 36}, at), i + 2);
            AddLabel<engine::RichText>(Child(root, "Badge text", {90, 36}, at),
                                       "<size=18>赛道 " + std::to_string(i) + "</size> <b>NEW</b>");
        }
        DrawnUpdate();  // glyphs rendered into the atlas, layouts settled
    }

    static RectTransform* Child(RectTransform* parent, const std::string& name, engine::Vector2 size,
                                engine::Vector2 position = {}) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    // Simple, sliced, tiled, radially filled images and raw images in turn.
    void AddImage(RectTransform* rt, int kind) {
        if (kind % 5 == 4) {
            auto* raw = rt->gameObject()->AddComponent<engine::RawImage>();
            raw->texture = engine::Ref<engine::Texture>(texture.get());
            images.push_back(raw);
            return;
        }
        auto* image = rt->gameObject()->AddComponent<Image>();
        const auto type = static_cast<Image::Type>(kind % 4);
        image->sprite = engine::Ref<engine::Sprite>(type == Image::Type::Simple ? &plain : &bordered);
        image->type = type;
        image->fillAmount = 0.7f;
        images.push_back(image);
    }

    template <class Label>
    void AddLabel(RectTransform* rt, const std::string& text) {
        auto* label = rt->gameObject()->AddComponent<Label>();
        label->text = text;
        label->fontSize = 16;
        labels.push_back(label);
    }
};

void Setup() {
    engine::Log::SetEcho(false);
    engine::Runtime::Reset();
    engine::DeviceInfo::SetScreenSize(1080, 1920);
}

int Graphics(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void CanvasUpdateNothingChanged(benchmark::State& state) {
    Setup();
    {
        Screen screen(Graphics(state));
        for (auto _ : state) DrawnUpdate();
        state.SetItemsProcessed(state.iterations() * Graphics(state));
        std::size_t vertices = 0;
        for (const engine::TextGraphic* label : screen.labels) vertices += label->mesh().vertices.size();
        for (const engine::Graphic* image : screen.images) vertices += image->mesh().vertices.size();
        state.counters["vertices"] = static_cast<double>(vertices);
    }
    engine::Runtime::Reset();
}

// A race screen's timers and gauges: five labels get new digits and five images a new fill each frame.
void CanvasUpdateTenChanging(benchmark::State& state) {
    Setup();
    {
        Screen screen(Graphics(state));
        const std::size_t stride = screen.labels.size() / 5;
        int frame = 0;
        for (auto _ : state) {
            ++frame;
            for (int i = 0; i < 5; ++i) {
                screen.labels[static_cast<std::size_t>(i) * stride]->text = "用时 " + std::to_string(frame % 1000);
                if (auto* image = dynamic_cast<Image*>(screen.images[static_cast<std::size_t>(i) * stride + 3])) {
                    image->fillAmount = static_cast<float>(frame % 100) / 100.0f;
                }
            }
            DrawnUpdate();
        }
        state.SetItemsProcessed(state.iterations() * Graphics(state));
    }
    engine::Runtime::Reset();
}

// Every graphic's colour moves each frame: nothing can be skipped.
void CanvasUpdateEverythingChanging(benchmark::State& state) {
    Setup();
    {
        Screen screen(Graphics(state));
        int frame = 0;
        for (auto _ : state) {
            const float alpha = 0.5f + static_cast<float>(++frame % 50) / 100.0f;
            for (engine::TextGraphic* label : screen.labels) label->color.a = alpha;
            for (engine::Graphic* image : screen.images) image->color.a = alpha;
            DrawnUpdate();
        }
        state.SetItemsProcessed(state.iterations() * Graphics(state));
    }
    engine::Runtime::Reset();
}

}  // namespace

// Items per second are graphics per second: flat across the sizes when the cost per graphic does not grow.
BENCHMARK(CanvasUpdateNothingChanged)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasUpdateTenChanging)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CanvasUpdateEverythingChanging)->Arg(60)->Arg(600)->Arg(6000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

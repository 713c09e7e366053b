/*
 * Collects scene and file helpers: resetting and arranging transforms, building slash-separated
 * object paths, setting tags and layers, reseeding the engine's random generator, and writing or
 * copying files on a worker. The scene helpers act at once on the objects passed in. The file
 * helpers return a task, and their lambdas own the arguments they use. Appending reports failure
 * by an exception inside the job, copying by a false result.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Worker.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "game/frame/utilities/StaticUtlis.h"
#include "game/frame/utilities/TotalExtend.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Transform;

namespace {

// Walks from tran towards the root, putting each name in front, and leaves out stopAt itself. For
// A/B/C starting at C, a null stopAt gives "A/B/C" and stopAt A gives "B/C". stopAt must be null,
// tran or an ancestor of tran, because nothing else ends the loop.
std::string JoinUpwards(const Transform* tran, const Transform* stopAt) {
    std::string path;
    for (const Transform* t = tran; t != stopAt; t = t->parent()) {
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    }
    return path;
}

}  // namespace

void StaticUtlis::ResetTransform(Transform& target) {
    target.SetLocalPosition(engine::Vector3::zero());
    target.SetLocalRotation(engine::Quaternion::identity());
    target.SetLocalScale(engine::Vector3::one());
}

void StaticUtlis::Reset(Transform& target) { ResetTransform(target); }

void StaticUtlis::Reset(engine::RectTransform& target) {
    // A RectTransform is reset relative to its anchors rather than by local position, so it lands
    // on its anchor point.
    target.SetAnchoredPosition3D(engine::Vector3::zero());
    target.SetLocalRotation(engine::Quaternion::identity());
    target.SetLocalScale(engine::Vector3::one());
}

// Lays the objects out in world space from the origin: column 0 makes a line along z, -1 a line
// along negative x, and a positive column a grid filled along z first. With column 3 and gap 2,
// object 4 gets x = (4 / 3) * 2 = 2 and z = (4 % 3) * 2 = 2.
void StaticUtlis::TidyStagenodes(int column, float gap, const std::vector<GameObject*>& objs) {
    for (int i = 0; i < static_cast<int>(objs.size()); ++i) {
        engine::Vector3 position;
        if (column == 0) {
            position = {0, 0, static_cast<float>(i) * gap};
        } else if (column == -1) {
            position = {-static_cast<float>(i) * gap, 0, 0};
        } else {
            position = {static_cast<float>(i / column) * gap, 0, static_cast<float>(i % column) * gap};
        }
        objs[i]->transform()->SetPosition(position);
    }
}

void StaticUtlis::SetColor(engine::Image& image, engine::Color color) { image.color = color; }

void StaticUtlis::SetTag(GameObject& target, std::string_view tag) { target.SetTag(tag); }

void StaticUtlis::SetLayer(GameObject& target, int layer, const std::vector<GameObject*>& ignoreObj) {
    target.layer = layer;
    Transform* transform = target.transform();
    for (int i = 0; i < transform->childCount(); ++i) {
        GameObject* child = transform->GetChild(i)->gameObject();
        // Only direct children are checked against the list. An ignored child keeps its layer
        // together with its whole subtree, whereas a listed object deeper down is still changed by
        // the recursive call.
        if (std::find(ignoreObj.begin(), ignoreObj.end(), child) != ignoreObj.end()) continue;
        TotalExtend::SetLayer(*child, layer, true);
    }
}

std::string StaticUtlis::GetStagenodeFullPath(const Transform& tran) { return JoinUpwards(&tran, nullptr); }

std::string StaticUtlis::GetStagenodeHierarchyPath(const Transform& tran) {
    // The root's name is left out, so the path of the root itself is empty.
    return JoinUpwards(&tran, tran.root());
}

std::string StaticUtlis::GetUICompentPath(const Transform& tran, std::string curStr) {
    // Stops before the two topmost levels, and tran's own name is not added, so curStr has to
    // supply the tail. For Canvas/Panel/Box/Button with tran at Button and curStr "Button", only
    // Box qualifies and the result is "Box/Button".
    for (const Transform* t = tran.parent(); t && t->parent() && t->parent()->parent(); t = t->parent()) {
        curStr = t->gameObject()->name + "/" + curStr;
    }
    return curStr;
}

void StaticUtlis::ResetRandomState() {
    std::mt19937 fresh(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Both bounds of uniform_int_distribution are inclusive, so INT_MAX is the one value that is
    // not drawn.
    engine::Random::InitState(std::uniform_int_distribution<int>(INT_MIN, INT_MAX - 1)(fresh));
}

engine::Task<> StaticUtlis::WriteByteToFile(std::string fileName, std::vector<std::uint8_t> bytes) {
    return engine::Worker::Run([fileName = std::move(fileName), bytes = std::move(bytes)] {
        const fs::path path(fileName);
        // A bare file name has no parent path, and creating an empty directory path would fail.
        if (path.has_parent_path()) fs::create_directories(path.parent_path());
        // Append mode keeps existing content, so repeated calls with one name add to the same
        // file.
        std::ofstream file(path, std::ios::binary | std::ios::app);
        if (!file) throw std::runtime_error("cannot open \"" + fileName + "\" to append");
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check after it also catches errors that write alone
        // would not show.
        file.close();
        if (!file) throw std::runtime_error("cannot write to \"" + fileName + "\"");
    });
}

engine::Task<bool> StaticUtlis::CopyFileToAsync(std::string from, std::string to, bool overWrite) {
    return engine::Worker::Run([from = std::move(from), to = std::move(to), overWrite] {
        // The source is opened before the target is truncated, so a missing source leaves an
        // existing target intact.
        std::ifstream source(from, std::ios::binary);
        if (!source) return false;
        std::error_code error;
        if (fs::exists(to, error)) {
            // Emptying the target first would destroy a source that is the target itself.
            if (!overWrite || fs::equivalent(from, to, error)) return false;
        }
        std::ofstream target(to, std::ios::binary | std::ios::trunc);
        if (!target) return false;
        std::copy(std::istreambuf_iterator<char>(source), {}, std::ostreambuf_iterator<char>(target));
        target.close();
        // Read after close, so a failed final flush also yields false.
        return static_cast<bool>(target);
    });
}

const engine::ComponentType* StaticUtlis::GetType(std::string_view typeName) {
    return engine::TypeRegistry::FindComponent(typeName);
}

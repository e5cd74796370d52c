// What the camera has recognised: the text of one result, and the records that it is read into.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/picture.h"
#include "json/json_mapper.h"

namespace OrvaneEngine::Camera {

struct CardResult {
    std::string card;
    JSON_MEMBERS(card)
};

struct CardMultiResult {
    struct CardCore {
        std::string card;
        float x = 0, y = 0;
        JSON_MEMBERS(card, x, y)
    };

    std::vector<CardCore> cards;
    JSON_MEMBERS(cards)
};

struct DeskCardResult {
    struct CardCore {
        int id = 0, inst_id = 0;
        std::string state, card;
        float x = 0, y = 0;
        JSON_MEMBERS(id, inst_id, state, card, x, y)
    };

    int state = 0;
    std::vector<CardCore> cards;
    JSON_MEMBERS(state, cards)
};

struct TangramResult {
    std::vector<bool> results;
    std::string bricks;
    JSON_MEMBERS(results, bricks)
};

struct DeskCountResult {
    struct Item {
        float x = 0, y = 0;
        JSON_MEMBERS(x, y)
    };

    bool state = false;
    std::vector<float> homo;  ///< the homography of the desk
    std::vector<Item> items;
    JSON_MEMBERS(state, homo, items)
};

struct FuncZoneResult {
    int main_zone_idle = 0;
    std::vector<float> covered, touching, pressed;
    JSON_MEMBERS(main_zone_idle, covered, touching, pressed)
};

struct FaceInfo {
    engine::PicturePtr sample;
    float x = 0, y = 0, scl = 0, ort = 0;  ///< place, scale and orientation
    std::vector<std::vector<float>> kpts;  ///< key points
    JSON_MEMBERS(x, y, scl, ort, kpts)
};

/// Every getter logs a text that does not fit its record, and gives none.
class CameraResult {
public:
    explicit CameraResult(std::string text = "") : _cameraJson(std::move(text)) {}

    const std::string& GetRaw() const { return _cameraJson; }

    template <class T>
    std::optional<T> GetCameraResult() const {
        try {
            return json::JsonMapper::ToObject<T>(_cameraJson);
        } catch (const engine::Error& e) {
            engine::Log::Warning("a camera result cannot be read: {}", e.what());
            return std::nullopt;
        }
    }
    /// Also stores the record in `t`, which a failure leaves as it is.
    template <class T>
    std::optional<T> GetCameraResult(T& t) const {
        const auto result = GetCameraResult<T>();
        if (result) t = *result;
        return result;
    }

    std::optional<CardResult> GetCard() const;
    std::optional<CardMultiResult> GetCardMulti() const;
    std::optional<DeskCardResult> GetDeskCard() const;
    std::optional<TangramResult> GetTangramResult() const;
    std::optional<DeskCountResult> GetDeskCount() const;
    std::optional<FuncZoneResult> GetFuncZone() const;

private:
    std::string _cameraJson;
};

namespace ResultTools {

/// The cards that have come onto the desk, then those that have left it.
using DeskChanges = std::array<std::vector<DeskCardResult::CardCore>, 2>;

/// From `storage` to the newer `last`, telling cards apart by their text. A missing result is an empty desk.
DeskChanges DeskCardDiff(const std::optional<DeskCardResult>& last, const std::optional<DeskCardResult>& storage);
/// The same by their `inst_id`.
DeskChanges DeskCardIDDiff(const std::optional<DeskCardResult>& last, const std::optional<DeskCardResult>& storage);

}  // namespace ResultTools
}  // namespace OrvaneEngine::Camera

/*
 * Reads a result's text into the record asked for, and compares two desk results to find the cards
 * that came and went.
 */
#include "framework/recognition/camera_results.h"

#include <algorithm>

namespace OrvaneEngine::Camera {

std::optional<CardResult> CameraResult::GetCard() const { return GetCameraResult<CardResult>(); }
std::optional<CardMultiResult> CameraResult::GetCardMulti() const { return GetCameraResult<CardMultiResult>(); }
std::optional<DeskCardResult> CameraResult::GetDeskCard() const { return GetCameraResult<DeskCardResult>(); }
std::optional<TangramResult> CameraResult::GetTangramResult() const { return GetCameraResult<TangramResult>(); }
std::optional<DeskCountResult> CameraResult::GetDeskCount() const { return GetCameraResult<DeskCountResult>(); }
std::optional<FuncZoneResult> CameraResult::GetFuncZone() const { return GetCameraResult<FuncZoneResult>(); }

namespace ResultTools {
namespace {

using Card = DeskCardResult::CardCore;
using Desk = std::optional<DeskCardResult>;

// The cards of `desk` whose `key` value is on no card of `other`. Only presence counts, not
// number: two cards "A" against one "A" give nothing.
template <class Key>
std::vector<Card> OnlyOn(const Desk& desk, const Desk& other, Key Card::* key) {
    std::vector<Card> cards = desk ? desk->cards : std::vector<Card>();
    // Without `other` nothing is erased, so all cards count as changed.
    std::erase_if(cards, [&](const Card& card) { return other && std::ranges::count(other->cards, card.*key, key); });
    return cards;
}

}  // namespace

DeskChanges DeskCardDiff(const Desk& last, const Desk& storage) {
    // With A and B in `last` and B and C in `storage`, this gives A, then C.
    return {OnlyOn(last, storage, &Card::card), OnlyOn(storage, last, &Card::card)};
}

DeskChanges DeskCardIDDiff(const Desk& last, const Desk& storage) {
    // A card that keeps its text but changes its inst_id appears in both lists here, and in
    // neither above.
    return {OnlyOn(last, storage, &Card::inst_id), OnlyOn(storage, last, &Card::inst_id)};
}

}  // namespace ResultTools
}  // namespace OrvaneEngine::Camera

// The ladybird walks home along a winding road. The arrows mean its own forward, left, right and back.
#include "input/navigation/multi_input_helper.h"
#include "kit/kit.h"
#include "question.h"

namespace OTT_XiaoTongHuiJia_1_0 {

using namespace kit;

// Turns arrow keys into steps along a generated road. An answer here is an `Op`, not the index of
// an option: `Feedback` passes it to `Step`, takes an empty result as a miss, solves the question
// on the last cell and otherwise waits for the next key. `_map_data` lists the road's cells up to
// the house, and `_actor_state` holds the walker's cell and facing; the pictures and places on the
// screen are set from these two.
class GameLogic : public QuestionMachine {
public:
    std::vector<PicturePtr> _sprite_blocks;  // by Block::Piece
    std::vector<PicturePtr> _sprite_actor;   // by Facing
    Template _template_block;
    /// `_map` is as large as the grid; the walker and the house are placed from its centre.
    Ref<Node> _map, _actor, house;

private:
    /// The arrows steer the walker, so nothing takes the focus. The step buttons are for a mouse.
    std::vector<Ref<Node>> Targets() override { return {}; }

    void OnUpdate() override {
        using Hub = input::MultiInputHelper;
        // Confirm is looked at first, so an arrow released in the same frame makes no step. The
        // returns below let through one arrow a frame, with up before left, right and down.
        if (!HasRemote() || Hub::GetKeyUp(Hub::CONFIRM_KEYS)) return;
        if (Hub::GetKeyUp(Hub::UP_KEYS)) return Answer(kForward);
        if (Hub::GetKeyUp(Hub::LEFT_KEYS)) return Answer(kTurnLeft);
        if (Hub::GetKeyUp(Hub::RIGHT_KEYS)) return Answer(kTurnRight);
        if (Hub::GetKeyUp(Hub::DOWN_KEYS)) return Answer(kBack);
    }

    Task<> Ask() override {
        NewMap();
        co_await Seconds(0.1);
    }

    void NewMap() {
        _map_data = GenerateMap(Dice());
        _map->DestroyChildrenNow();
        for (const Cell cell : _map_data) {
            const Block block = BlockAt(_map_data, cell);
            const Ref<Node> tile = _template_block.Instantiate(_map);
            tile->Get<Image>().picture = _sprite_blocks.at(block.piece);
            // Angles grow counter-clockwise, so turns to the right are negative: two of them give
            // -180 degrees.
            tile->rotation = -90.f * block.right_turns;
            tile->position = PlaceOf(cell);
        }
        house->position = PlaceOf(_map_data.back());
        house->Reshow();

        _actor_state = AtStart(_map_data);
        Face(_actor_state.facing);
        _actor->position = PlaceOf(_actor_state.cell);
        // The walk into the last house left the walker hidden and at 0.8 of its size, so both are
        // undone here.
        _actor->scale = Vec2(1);
        _actor->Show();
    }

    Task<> Feedback(int op) override {
        const std::optional<Walker> next = Step(_map_data, _actor_state, static_cast<Op>(op));
        // Without a next state the walker keeps its cell and facing, and the same road can be
        // tried again.
        if (!next) co_return co_await Miss(op);

        _actor_state = *next;
        Face(next->facing);
        _audio_source->PlayOneShot(_ae_ber);
        co_await MoveAnchoredTo(_actor, PlaceOf(next->cell), 0.3f);
        co_await (next->cell == _map_data.back() ? Solve(op) : Wait(false));
    }

    Task<> RightFeedback(int) override {
        _audio_source->PlayOneShot(_ae_right);
        Face(kUp);
        co_await ScaleTo(_actor, 0.8f, 0.5f);
        _actor->Hide();
        house->Get<Animator>().Trigger("right");
        co_await Seconds(0.5);
    }

    Task<> WrongFeedback(int) override {
        _audio_source->PlayOneShot(_ae_wrong);
        co_await Tools::DOShakeRotZ(_actor, 0.5f, 5, 2);
    }

    void Face(Facing facing) { _actor->Get<Image>().picture = _sprite_actor.at(facing); }

    Vec2 PlaceOf(Cell cell) const {
        // This takes the middle of the cell as a share of the map, measured from the map's centre.
        // With 5 columns, column 0 would lie at 0.5 / 5 - 0.5 = -0.4 of the width and column 2 at
        // 0. The y term is turned round because rows count downwards.
        return _map->size * Vec2((cell.x + 0.5f) / kColumns - 0.5f, 0.5f - (cell.y + 0.5f) / kRows);
    }

    Road _map_data;
    Walker _actor_state{};
};

COMPONENT(GameLogic, QuestionMachine) {
    FIELD(_sprite_blocks);
    FIELD(_sprite_actor);
    FIELD(_template_block);
    FIELD(_map);
    FIELD(_actor);
    FIELD(house);
}

}  // namespace OTT_XiaoTongHuiJia_1_0

/*
 * Carries a try from dealing to judging: Place fills blanks until FirstEmptySlot finds none, and
 * Check then compares the labels with the answers. Whether a blank is full is read from the
 * children of its slot, so moving a piece is all that changes it.
 */
#include "games/classic/drag/blanks_quiz.h"

namespace classic {

COMPONENT(BlanksQuiz, DragQuiz) {
    FIELD(pieces);
    FIELD(_clip_kecha);
    FIELD(_clip_didi);
    METHOD(PieceClick);
}

void BlanksQuiz::Deal(std::vector<Blank> blanks, const std::vector<int>& numbers) {
    blanks_ = std::move(blanks);
    for (size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->PutIn(pieces[i]->Home());
        // There must be a number for every piece, or at() throws.
        LabelOf(pieces[i]->Self()).Set(numbers.at(i));
        pieces[i]->Self()->Reshow();
    }
    MarkFirstEmpty();
}

Task<> BlanksQuiz::DelayQiPao() { co_await Seconds(0.3); }

void BlanksQuiz::PieceClick(Ref<Node> _obj) {
    const Ref<DragPiece> piece = _obj->Get<DragPiece>();
    // TakePick is asked last, so a click that can place nothing does not use up the pick.
    if (_obj->Parent() == piece->Home() && FirstEmptySlot() && TakePick()) Begin(Place(piece, FirstEmptySlot(), false));
}

void BlanksQuiz::Drop(Ref<DragPiece> piece, Ref<Node> slot) { Begin(slot ? Place(piece, slot, true) : Return(piece)); }

Task<> BlanksQuiz::Place(Ref<DragPiece> piece, Ref<Node> slot, bool by_hand) {
    _audio->Play(_clip_kecha);
    // A pick takes long enough to outlast the second press of a double confirm.
    co_await piece->GlideTo(slot, by_hand ? 0.1f : 0.4f);
    MarkFirstEmpty();
    // The piece is in its slot by now. After the last blank input stays closed, because judging
    // follows.
    if (FirstEmptySlot()) co_return OpenInput();
    by_hand ? OnFilledByHand() : Check();
}

Task<> BlanksQuiz::Return(Ref<DragPiece> piece) {
    _audio->Play(_clip_didi);
    co_await piece->GlideBack();
    OpenInput();
}

void BlanksQuiz::Check() {
    // Piece() takes the first child of the slot, so every blank must be full here.
    const auto right = [](const Blank& blank) { return LabelOf(blank.Piece()).text == std::to_string(blank.answer); };
    Judge(std::ranges::all_of(blanks_, right), nullptr);
}

Task<> BlanksQuiz::DoFalse(Ref<Node>) {
    for (const Blank& blank : blanks_) blank.Piece()->Get<Animator>().Trigger("doudong");
    co_await PlayFor(_clip_bad, 1);
    if (!NeedsHelp()) co_await Encourage(1);
}

Task<> BlanksQuiz::ClearTry() {
    Sequence together;
    for (const auto& piece : pieces) together.Join(piece->GlideTo(piece->Home()));
    // GlideTo has already taken the pieces out of the slots, so the first blank is marked before
    // they arrive.
    MarkFirstEmpty();
    co_await together;
}

Ref<Node> BlanksQuiz::FirstEmptySlot() const {
    const auto first = std::ranges::find_if(blanks_, &Blank::Empty);
    return first == blanks_.end() ? nullptr : first->Slot();
}

void BlanksQuiz::MarkFirstEmpty() {
    for (const Blank& blank : blanks_) blank.node->Child("mark")->SetActive(blank.Slot() == FirstEmptySlot());
}

}  // namespace classic

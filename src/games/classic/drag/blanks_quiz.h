// BlanksQuiz: a question whose blanks are filled with number pieces. A picked piece goes into the first empty blank,
// which a mark points out; a dragged one goes into any. The blanks are judged together once all are full.
#pragma once

#include "games/classic/drag/drag_piece.h"

namespace classic {

class BlanksQuiz : public DragQuiz {
public:
    std::vector<Ref<DragPiece>> pieces;
    ClipPtr _clip_kecha;  // a piece clicks into a blank
    ClipPtr _clip_didi;   // it was let go anywhere else

    /// A click on a piece. One that has been placed ignores it.
    void PieceClick(Ref<Node> _obj);
    void Drop(Ref<DragPiece> piece, Ref<Node> slot) override;

protected:
    struct Blank {
        /// Made from the template `blank`.
        Ref<Node> node;
        int answer;

        Ref<Node> Slot() const { return node->Child("slot"); }
        bool Empty() const { return Slot()->ChildCount() == 0; }
        Ref<Node> Piece() const { return Slot()->Child(0); }
    };

    /// For InitView: the blanks in the order that picks fill them, and the numbers of the pieces.
    void Deal(std::vector<Blank> blanks, const std::vector<int>& numbers);
    const std::vector<Blank>& Blanks() const { return blanks_; }
    /// A drop, not a pick, has filled the last blank.
    virtual void OnFilledByHand() { Check(); }
    void Check();

    Task<> DelayQiPao() override;
    Task<> DoFalse(Ref<Node>) override;
    Task<> ClearTry() override;

private:
    Task<> Place(Ref<DragPiece> piece, Ref<Node> slot, bool by_hand);
    Task<> Return(Ref<DragPiece> piece);
    /// Empty when all are full.
    Ref<Node> FirstEmptySlot() const;
    void MarkFirstEmpty();

    std::vector<Blank> blanks_;
};

}  // namespace classic

/*
 * Keeps the track as an ordered list of pieces and answers queries by piece index. The base class
 * does the range checks and the replacing, and reaches storage through PieceCount, Piece, SetPiece
 * and AppendPiece, which the concrete view backs with a vector of handles.
 */
#include "game/RailRoads/RailRoadView.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

RAILHEAD_COMPONENT(game::RailRoadView);

namespace game {

bool IRailRoadView::HasRailAt(int index) const {
    return index >= 0 && index < static_cast<int>(PieceCount());
}

// With three pieces, index 3 and index -1 both give piece 2 at progress 1. An empty track, or a
// piece that is gone, gives a default point.
IRailPieceView::Point IRailRoadView::GetPositionAndRotationAt(int index, float progress) const {
    if (!HasRailAt(index)) {
        IRailPieceView* last = PieceCount() ? Piece(PieceCount() - 1) : nullptr;
        return last ? last->GetPositionAndRotationAt(1.0f) : IRailPieceView::Point{};
    }
    IRailPieceView* piece = Piece(static_cast<std::size_t>(index));
    return piece ? piece->GetPositionAndRotationAt(progress) : IRailPieceView::Point{};
}

IRailPieceView* IRailRoadView::GetLastPiece() const {
    if (PieceCount() == 0) {
        engine::log::Error("No rail pieces in the rail road!");
        return nullptr;
    }
    return Piece(PieceCount() - 1);
}

void IRailRoadView::ReplaceLastPiece(IRailPieceView& piece) {
    IRailPieceView* last = GetLastPiece();
    if (!last) return;
    piece.Transform().SetPosition(last->Transform().Position());
    piece.Transform().SetRotation(last->Transform().Rotation());
    // The count stays the same, so piece indexes held elsewhere remain valid.
    SetPiece(PieceCount() - 1, piece);
    // Destroyed last, since its pose is read above and the list must no longer refer to it.
    last->Owner().Destroy();
}

void IRailRoadView::AddPiece(IRailPieceView& piece) { AppendPiece(piece); }

std::vector<IRailPieceView*> IRailRoadView::GetAllPieces() const {
    std::vector<IRailPieceView*> pieces;
    pieces.reserve(PieceCount());
    for (std::size_t i = 0; i < PieceCount(); ++i) pieces.push_back(Piece(i));
    return pieces;
}

void RailRoadView::DrawOutlines(engine::OutlineCanvas& canvas) const {
    // Written as i + 1 because the count is unsigned: subtracting 1 from an empty track would
    // wrap.
    for (std::size_t i = 0; i + 1 < PieceCount(); ++i) {
        auto *piece = Piece(i), *next = Piece(i + 1);
        if (piece && next) canvas.Line(piece->EndPoint(), next->StartPoint(), engine::Color(1, 0, 1, 1));
    }
}

void RailRoadView::SetPiece(std::size_t index, IRailPieceView& piece) { _railPieces[index] = &piece; }

void RailRoadView::AppendPiece(IRailPieceView& piece) { _railPieces.emplace_back(&piece); }

}  // namespace game

#pragma once

// The track as a chain of pieces.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/RailRoads/RailPieceView.h"

#include <boost/describe/class.hpp>

#include <vector>

namespace game {

/// The track: rail pieces in order, first piece first. The last piece is the open end, where the
/// player builds on. A track position is a piece index and a progress from 0 to 1 along it.
class IRailRoadView : public engine::Component {
public:
    /// The pieces in order. A piece whose object has gone (only at the scene's end) reads as null.
    virtual std::size_t PieceCount() const = 0;
    virtual IRailPieceView* Piece(std::size_t index) const = 0;

    bool HasRailAt(int index) const;
    /// The point at (index, progress); past either end, the end of the last piece.
    IRailPieceView::Point GetPositionAndRotationAt(int index, float progress) const;
    /// The open end; none (and an error line) on an empty track.
    IRailPieceView* GetLastPiece() const;
    /// Puts `piece` where the last piece stands, in its place in the list, and destroys the old one.
    void ReplaceLastPiece(IRailPieceView& piece);
    void AddPiece(IRailPieceView& piece);
    std::vector<IRailPieceView*> GetAllPieces() const;
    int GetLastPieceIndex() const { return static_cast<int>(PieceCount()) - 1; }

protected:
    virtual void SetPiece(std::size_t index, IRailPieceView& piece) = 0;
    virtual void AppendPiece(IRailPieceView& piece) = 0;

    BOOST_DESCRIBE_CLASS(IRailRoadView, (), (), (), ())
};

/// The track of a run: its authored pieces are the start of every run.
class RailRoadView final : public IRailRoadView, public engine::IAuthoringOutline {
public:
    /// A line from each piece's end to the next piece's start: gaps show.
    void DrawOutlines(engine::OutlineCanvas& canvas) const override;
    std::size_t PieceCount() const override { return _railPieces.size(); }
    IRailPieceView* Piece(std::size_t index) const override { return _railPieces[index].Get(); }

protected:
    void SetPiece(std::size_t index, IRailPieceView& piece) override;
    void AppendPiece(IRailPieceView& piece) override;

private:
    std::vector<engine::Handle<IRailPieceView>> _railPieces;

    BOOST_DESCRIBE_CLASS(RailRoadView, (IRailRoadView), (), (), (_railPieces))
};

}  // namespace game

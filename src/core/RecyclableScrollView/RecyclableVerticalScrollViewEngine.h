#pragma once

// A vertical list that reuses a few cards for many items.

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <boost/describe/class.hpp>

#include <map>

namespace engine {
class GameObject;
}
namespace engine::ui {
class GridLayout;
class LayoutElement;
class RectTransform;
class ScrollView;
}  // namespace engine::ui

namespace core {

/// The owner of a recycling list: it knows the items, makes their cards and takes back the ones
/// that left the view (to destroy or pool them).
class IRecyclableScrollViewListener {
public:
    virtual ~IRecyclableScrollViewListener() = default;
    virtual int GetItemCount() = 0;
    /// A card showing item `index`; the list puts it under its grid.
    virtual engine::GameObject& CreateCard(int index) = 0;
    /// The card of item `index` is no longer shown; the list forgets it.
    virtual void RecycleCard(engine::GameObject& card, int index) = 0;
};

/// A vertical list of equally sized cards that keeps only a window of rows as real objects: from
/// the first row in view, as many rows as fit in the viewport and two more, so a row partly in view
/// at either edge is always built. Two spacers above and below the grid stand for the rows not built, so
/// the content keeps its full height. The content must stack `_top`, `_gridView` and `_bottom`
/// vertically with its height following its children; its anchored `y` is the offset from the top.
class RecyclableVerticalScrollViewEngine final : public engine::Component {
public:
    void Initialize(IRecyclableScrollViewListener& listener) { _listener = &listener; }
    /// Builds the list again from the owner's items; call after `Initialize` and whenever they
    /// change.
    void Rebuild();
    void Update() override;

    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    float TotalHeight() const { return _totalHeight; }
    int DisplayStart() const { return _lastDisplayIndexStart; }
    int DisplayEnd() const { return _lastDisplayIndexEnd; }
    const std::map<int, engine::Handle<engine::GameObject>>& SpawnedCards() const { return _spawnedCards; }

    // The scene's parts (set in the template).
    engine::Handle<engine::ui::LayoutElement> _top;
    engine::Handle<engine::ui::LayoutElement> _bottom;
    engine::Handle<engine::ui::GridLayout> _gridView;
    engine::Handle<engine::ui::RectTransform> _contentRect;
    engine::Handle<engine::ui::RectTransform> _viewportRect;
    engine::Handle<engine::ui::ScrollView> _scrollRect;

private:
    float Step() const;
    float Offset() const;
    void RecycleAll();
    void SetBottom(float height);
    void Spawn(int index, bool first);
    /// Moves the built window; false when it stayed where it was.
    bool MoveWindow(int rowStart, int rowEnd);

    int _cardsCount = 0;
    int _columns = 0;
    int _rows = 0;
    float _totalHeight = 0;
    int _lastDisplayIndexStart = 0;
    int _lastDisplayIndexEnd = 0;
    std::map<int, engine::Handle<engine::GameObject>> _spawnedCards;
    IRecyclableScrollViewListener* _listener = nullptr;

    BOOST_DESCRIBE_CLASS(RecyclableVerticalScrollViewEngine, (),
                         (_top, _bottom, _gridView, _contentRect, _viewportRect, _scrollRect), (), ())
};

}  // namespace core

/*
 * Turns the scroll offset into a range of item indexes and keeps live cards for that range.
 * `Rebuild` measures the grid, gives back the old cards and builds the window from scratch;
 * `Update` then derives the window from the current offset and lets `MoveWindow` swap the cards
 * that left or entered it. Both leave the window in `_lastDisplayIndexStart` and
 * `_lastDisplayIndexEnd`, a half-open range whose end may lie past the last item. Column count and
 * total height are set in `Rebuild` alone, so a new width or item count needs another call.
 */
#include "core/RecyclableScrollView/RecyclableVerticalScrollViewEngine.h"

#include "engine/assets/Registry.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

RAILHEAD_COMPONENT(core::RecyclableVerticalScrollViewEngine);

namespace core {

float RecyclableVerticalScrollViewEngine::Step() const {
    return _gridView->cellSize.y + _gridView->spacing.y;
}

float RecyclableVerticalScrollViewEngine::Offset() const { return _contentRect->anchoredPosition.y; }

void RecyclableVerticalScrollViewEngine::Rebuild() {
    if (!_listener) {
        engine::log::Error("{}: the list was rebuilt before it had an owner", Owner().Name());
        return;
    }
    const auto& grid = *_gridView;
    const float step = Step();
    _cardsCount = std::max(0, _listener->GetItemCount());
    // n columns need n cells but n - 1 gaps, hence the extra gap added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3.
    _columns =
        static_cast<int>((_viewportRect->Size().x + grid.spacing.x) / (grid.spacing.x + grid.cellSize.x));
    if (_columns > 0)
        _rows = (_cardsCount + _columns - 1) / _columns;
    else
        _rows = _cardsCount > 0 ? 1 : 0;
    // The last row has no gap below it, and the clamp keeps an empty list from getting a negative
    // height.
    _totalHeight = std::max(0.0f, step * static_cast<float>(_rows) - grid.spacing.y);

    // The owner gets these cards back after its items changed, so an index passed here can be
    // beyond the new item count.
    RecycleAll();
    if (Offset() > _totalHeight) {
        // The list got shorter than the position: show its last rows. The content's height is that
        // of the longer list until the next layout, so the bottom is found from the new height.
        _contentRect->anchoredPosition.y = std::max(0.0f, _totalHeight - _viewportRect->Size().y);
        if (_scrollRect) _scrollRect->StopMovement();
    }

    const int firstRow = step > 0 ? static_cast<int>(std::max(0.0f, Offset()) / step) : 0;
    const int rowsInView = step > 0 ? static_cast<int>(_viewportRect->Size().y / step) : 0;
    const int lastRow = firstRow + rowsInView;
    const int start = firstRow * _columns;
    // Must describe the same window as `Update`. With a step of 110, an offset of 250, a viewport
    // of 300 and 3 columns, rows 2 to 5 are built: indexes 6 up to, not including, 18.
    const int end = _columns * (lastRow + 2);
    for (int index = start; index < _cardsCount && index < end; ++index) Spawn(index, false);
    _lastDisplayIndexStart = start;
    _lastDisplayIndexEnd = end;
    _top->preferredHeight = step * static_cast<float>(firstRow);
    SetBottom(_totalHeight - (grid.cellSize.y + step * static_cast<float>(lastRow + 1)));
}

void RecyclableVerticalScrollViewEngine::Update() {
    if (!_listener || !_contentRect || !_gridView || !_viewportRect) return;
    const float offset = Offset();
    if (offset < 0.0f || offset > _totalHeight) return;  // pulled past an end
    const float step = Step();
    if (step <= 0) return;
    const int rowStart = static_cast<int>(offset / step);
    const int rowEnd = rowStart + static_cast<int>(_viewportRect->Size().y / step) + 1;
    if (!MoveWindow(rowStart, rowEnd)) return;
    _top->preferredHeight = step * static_cast<float>(rowStart);
    SetBottom(_totalHeight - (_gridView->cellSize.y + step * static_cast<float>(rowEnd)));
}

bool RecyclableVerticalScrollViewEngine::MoveWindow(int rowStart, int rowEnd) {
    const int start = rowStart * _columns;
    const int end = _columns * (rowEnd + 1);
    if (start == _lastDisplayIndexStart && end == _lastDisplayIndexEnd) return false;

    // The indexes are collected first because erasing from the map inside the loop would
    // invalidate its iterator.
    std::vector<int> leaving;
    for (const auto& [index, card] : _spawnedCards)
        if (index < start || index >= end) leaving.push_back(index);
    for (int index : leaving) {
        auto card = _spawnedCards.at(index);
        _spawnedCards.erase(index);
        if (card) _listener->RecycleCard(*card, index);
    }
    // Scrolled down: from 6..18 to 9..21 this builds 18, 19 and 20. After a jump beyond the old
    // window it begins at `start`.
    if (_lastDisplayIndexStart < start)
        for (int index = std::max(_lastDisplayIndexEnd, start); index < end && index < _cardsCount; ++index)
            if (!_spawnedCards.contains(index)) Spawn(index, false);
    // Scrolled up: the indexes run backwards because each card is put in front of the others.
    // Going from 9..21 to 6..18 adds 8, 7, 6, which leaves them in ascending order.
    if (end < _lastDisplayIndexEnd)
        for (int index = std::min(_lastDisplayIndexStart, end) - 1; index >= start; --index)
            if (index < _cardsCount && !_spawnedCards.contains(index)) Spawn(index, true);
    _lastDisplayIndexStart = start;
    _lastDisplayIndexEnd = end;
    return true;
}

void RecyclableVerticalScrollViewEngine::SetBottom(float height) {
    // Near the end the window reaches past the last row and the spacer has nothing to stand for.
    _bottom->preferredHeight = std::max(0.0f, height);
}

void RecyclableVerticalScrollViewEngine::RecycleAll() {
    // The map is emptied before the owner is called, so no card being given back is still listed
    // as spawned.
    auto cards = std::move(_spawnedCards);
    _spawnedCards.clear();
    for (auto& [index, card] : cards)
        if (card) _listener->RecycleCard(*card, index);
}

void RecyclableVerticalScrollViewEngine::Spawn(int index, bool first) {
    engine::GameObject& card = _listener->CreateCard(index);
    card.SetParent(&_gridView->Owner());
    if (first) card.SetSiblingIndex(0);
    _spawnedCards.emplace(index, engine::Handle<engine::GameObject>(card));
}

}  // namespace core

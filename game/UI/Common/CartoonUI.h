#pragma once
// The tutorial comic: its pages shown one at a time, turned with Next; Next on
// the last page closes it. Closing counts the comic's tutorial step and shows
// the draw hint. The page reached is kept for the screen's life. While a page is
// read, the next one's pictures are made ready (a frame after it is shown), so
// turning to it costs no long frame.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/UI/Common/UIBase.h"

class CartoonUI : public UIBase {
  public:
    // Editor field: the pages in reading order (at least one).
    std::vector<engine::Ref<engine::GameObject>> cartoonObjs;
    void Fields(engine::FieldVisitor& v) override;

    void Init() override {}
    void Remove() override {}
    // The base opening; every page hidden but the one reached.
    void OnOpenStart(std::shared_ptr<UIParam> data) override;
    // The next page, or the close on the last.
    void OnClickBtnNext();
    // Lets taps through to the HUD at once, counts Cartoon (while due), then shows the draw hint.
    void OnCloseStart() override;

    int PageIndex() const { return _index; }
    void Update() override;

  private:
    void _SetTakesTaps(bool takes);
    // Makes the page's pictures and texts at the end of this frame.
    engine::Task _ReadyPage(int page);

    int _index = 0;
    int _shownFor = 0;  // Updates since the page reached was turned to
    int _readied = -1;  // the last page made ready ahead
};

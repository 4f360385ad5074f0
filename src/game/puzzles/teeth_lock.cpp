/*
 * Runs the teeth lock's clicks. OnClickXiaYaChi changes the tooth's mark and its row's total, then
 * NormalMatchYaChi compares the totals, hides the selected teeth when they agree and reports
 * success once both rows are empty. _yaChis keeps every collected tooth, the two rows just those
 * still standing, which is how ResetAllYaChi can rebuild the rows.
 */
#include "game/puzzles/teeth_lock.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "flowchart/flowchart.h"
#include "game/puzzles/lock_support.h"

void YaChiEntity::OnEnable() {
    // Run again, this would take a clicked or hidden colour for the original one.
    if (setUp_) return;
    setUp_ = true;
    Img = GetComponent<engine::Image>();
    if (Img) oriColor_ = Img->color();
    else engine::Debug::LogError("puzzles", "the tooth \"" + name() + "\" has no Image");
}

void YaChiEntity::SetYaChiData(const engine::Color& color, bool raycast) {
    if (engine::Image* img = Img.Get()) {
        img->set_color(color);
        img->set_raycastTarget(raycast);
    }
}

void YaChiEntity::OnClickXiaYaChi() {
    ::YaChiComponent* lock = YaChiComponent.Get();
    if (!lock) {
        engine::Debug::LogError("puzzles", "the tooth \"" + name() + "\" has no YaChiComponent; the click is dropped");
        return;
    }
    if (IsClick) {
        if (engine::Image* img = Img.Get()) img->set_color(oriColor_);
        lock->AddToTotal(YaChiType, -Num);
        IsClick = false;
    } else {
        // The mark goes on before IsCanClick because the count includes this tooth. On refusal its
        // number has not been added yet, and the reset clears the mark along with the others.
        IsClick = true;
        if (!lock->IsCanClick(this)) {
            lock->ResetAllYaChi();
            return;
        }
        if (engine::Image* img = Img.Get()) img->set_color(ClickedColor);
        lock->AddToTotal(YaChiType, Num);
    }
    lock->NormalMatchYaChi();
}

void YaChiComponent::OnEnable() {
    if (setUp_) return;
    setUp_ = true;
    for (YaChiEntity* yaChi : GetComponentsInChildren<YaChiEntity>()) {
        _yaChis.emplace_back(yaChi);
        PutBackIntoRow(yaChi);
    }
}

std::vector<engine::Ref<YaChiEntity>>* YaChiComponent::RowOf(::YaChiType type) {
    switch (type) {
        case ::YaChiType::Up: return &_upYaChis;
        case ::YaChiType::Down: return &_downYaChis;
        case ::YaChiType::Jin: return nullptr;
    }
    return nullptr;
}

void YaChiComponent::PutBackIntoRow(YaChiEntity* yaChi) {
    if (auto* row = RowOf(yaChi->YaChiType)) row->emplace_back(yaChi);
}

void YaChiComponent::AddToTotal(::YaChiType type, int num) {
    if (type == ::YaChiType::Up) _upNum += num;
    else if (type == ::YaChiType::Down) _downNum += num;
}

bool YaChiComponent::IsCanClick(YaChiEntity* yaChi) const {
    const bool down = yaChi && yaChi->YaChiType == ::YaChiType::Down;
    const auto& row = down ? _downYaChis : _upYaChis;
    const auto selected = std::count_if(row.begin(), row.end(), [](const engine::Ref<YaChiEntity>& t) {
        return t && t->IsClick;
    });
    return selected <= (down ? MaxDownClickNum : MaxUpClickNum);
}

void YaChiComponent::NormalMatchYaChi() {
    locks::PlayClickSound();
    // The totals are not cleared when teeth vanish: 3 + 4 above against 7 below leaves 7 and 7,
    // and a later pair of 5s gives 12 and 12. Deselecting the last marked tooth also gets here
    // with equal totals, but then nothing is marked.
    if (_upNum == _downNum) {
        for (auto& ref : _yaChis) {
            YaChiEntity* yaChi = ref.Get();
            if (!yaChi || !yaChi->IsClick) continue;
            // The loop walks _yaChis, so erasing from the row doesn't disturb it.
            if (auto* row = RowOf(yaChi->YaChiType)) std::erase(*row, ref);
            yaChi->SetYaChiData(yaChi->HideColor, false);
            yaChi->IsClick = false;
        }
    }
    // Jin teeth are in neither row, so they may be left over.
    if (_upYaChis.empty() && _downYaChis.empty())
        locks::ReportSuccess(Flowchart.Get(), "IsAllTrueMatch", "YaChiComponent \"" + name() + "\"");
}

void YaChiComponent::ResetAllYaChi() {
    if (_upYaChis.empty() && _downYaChis.empty()) return;
    _upYaChis.clear();
    _downYaChis.clear();
    for (auto& ref : _yaChis) {
        YaChiEntity* yaChi = ref.Get();
        if (!yaChi) continue;
        PutBackIntoRow(yaChi);
        yaChi->SetYaChiData(yaChi->OriColor(), true);
        yaChi->IsClick = false;
    }
    _upNum = 0;
    _downNum = 0;
}

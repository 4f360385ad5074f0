// The teeth lock: a row of upper and a row of lower teeth, each with a number. Selected teeth
// vanish whenever the selected upper and lower numbers add up to the same total; when both rows
// are gone the lock sets the story's "IsAllTrueMatch". Selecting more teeth in a row than the
// row allows brings every tooth back and starts again.
//
// YaChiComponent sits on the lock's root object; each tooth is a YaChiEntity with its own image
// on a descendant, its button bound to OnClickXiaYaChi.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class Image;
}
namespace flowchart {
class Flowchart;
}

class YaChiComponent;

enum class YaChiType : int {
    Up = 0,
    Down = 1,
    Jin = 2,  // a tooth of neither row: counts towards no total, limited by the upper row
};

class YaChiEntity : public engine::MonoBehaviour {
public:
    // The tooth's own image, taken when first enabled.
    engine::Ref<engine::Image> Img;
    // The image's colour when first enabled.
    const engine::Color& OriColor() const { return oriColor_; }

    // Editor fields.
    int Num = 0;
    ::YaChiType YaChiType = ::YaChiType::Up;
    engine::Color ClickedColor{1, 1, 1, 1};
    engine::Color HideColor{1, 1, 1, 0};
    engine::Ref<::YaChiComponent> YaChiComponent;

    bool IsClick = false;

    // Selects or deselects the tooth, then lets the lock check (bound to the tooth's button).
    void OnClickXiaYaChi();
    // The image's colour and whether it takes clicks.
    void SetYaChiData(const engine::Color& color, bool raycast);

protected:
    void OnEnable() override;

private:
    bool setUp_ = false;
    engine::Color oriColor_{1, 1, 1, 1};
};

class YaChiComponent : public engine::MonoBehaviour {
public:
    // Editor fields: the most teeth of each row selected at once, and the story to tell.
    int MaxUpClickNum = 0;
    int MaxDownClickNum = 0;
    engine::Ref<flowchart::Flowchart> Flowchart;

    // Whether the tooth's row is within its limit; the tooth is already marked selected.
    bool IsCanClick(YaChiEntity* yaChi) const;
    // The click sound, then the vanishing of the selected teeth on equal totals, then the success test.
    void NormalMatchYaChi();
    // Brings every tooth back and both totals to 0; nothing once the lock is solved.
    void ResetAllYaChi();

    // The running totals of the upper and lower teeth selected since the start or the last reset.
    int UpNum() const { return _upNum; }
    int DownNum() const { return _downNum; }
    // The tooth adds `num` to its row's total (a negative number takes it away).
    void AddToTotal(::YaChiType type, int num);
    // The teeth of each row that have not vanished.
    const std::vector<engine::Ref<YaChiEntity>>& UpYaChis() const { return _upYaChis; }
    const std::vector<engine::Ref<YaChiEntity>>& DownYaChis() const { return _downYaChis; }

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<YaChiEntity>>* RowOf(::YaChiType type);
    void PutBackIntoRow(YaChiEntity* yaChi);

    bool setUp_ = false;
    std::vector<engine::Ref<YaChiEntity>> _yaChis;
    std::vector<engine::Ref<YaChiEntity>> _upYaChis;
    std::vector<engine::Ref<YaChiEntity>> _downYaChis;
    int _upNum = 0;
    int _downNum = 0;
};

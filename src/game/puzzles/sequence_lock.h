// The sequence lock: buttons pressed in the order of TrueNum. A wrong press discards the presses
// so far, unless it is the code's first button (TrueFirstNum), which begins a new attempt.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Image;
class Sprite;
}
namespace flowchart {
class Flowchart;
}
class XianHouBt;

class XianHouSuoMgr : public engine::MonoBehaviour {
public:
    engine::Ref<flowchart::Flowchart> Flowchart;
    // The story's boolean set on success.
    std::string FcBoolean;
    // The code: the texts of the right buttons in order.
    std::string TrueNum;
    // The matched beginning of the code pressed so far.
    std::string CurrNum;
    // The text of the code's first button.
    std::string TrueFirstNum;
    // Every active XianHouBt on this object and below, in hierarchy order, taken when first enabled.
    std::vector<engine::Ref<XianHouBt>> _xianHouBts;

    // Plays "AnNiu3Clip", adds `num` to the sequence and sets FcBoolean when it spells TrueNum.
    void MatchNormalOrder(const std::string& num);
    // Every button shows its first picture again; the presses so far stay.
    void OnClickResetBt();

protected:
    void OnEnable() override;

private:
    void Restart(const std::string& num);
    bool collected_ = false;
};

class XianHouBt : public engine::MonoBehaviour {
public:
    // The text this button adds to the sequence.
    std::string num;
    // Shown once the button has been pressed (optional).
    std::shared_ptr<engine::Sprite> ChangeSprite;
    engine::Ref<::XianHouSuoMgr> XianHouSuoMgr;

    // Bound to the button: the sequence step, then the pressed picture.
    void OnClickXianHouBt();
    // Shows `s` on the button's image at its native size.
    void SetSprite(const std::shared_ptr<engine::Sprite>& s);
    // The picture the button showed when first enabled.
    const std::shared_ptr<engine::Sprite>& OriSprite() const { return _oriSprite; }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Image> _img;
    std::shared_ptr<engine::Sprite> _oriSprite;
    bool taken_ = false;
};

#pragma once
// The open request of a screen: its type, its parameter record and four
// optional callbacks, each called with the screen: when the opening starts, when
// it ends (the show motion has finished), when the closing starts and when it
// ends. Built by UIManager::OpenUI; held by the screen while it is open.
//
// The callbacks are stored for a later call, so they must not capture a raw
// `this`: pass engine::BindWeak(receiver, &Type::Method) (still weak inside a
// std::function) or a lambda that reaches its receiver through an engine::Ref.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Defs/GameEnums.h"
#include "game/UI/Common/UIParam.h"

class UIBase;

class UIData {
  public:
    using Callback = std::function<void(UIBase*)>;

    explicit UIData(UIType _type) : type(_type) {}
    UIData(UIType _type, std::shared_ptr<UIParam> _param) : type(_type), param(std::move(_param)) {}
    UIData(UIType _type, Callback _openStart, Callback _openEnd, Callback _closeStart, Callback _closeEnd)
        : UIData(_type, nullptr, std::move(_openStart), std::move(_openEnd), std::move(_closeStart),
                 std::move(_closeEnd)) {}
    UIData(UIType _type, std::shared_ptr<UIParam> _param, Callback _openStart, Callback _openEnd,
           Callback _closeStart, Callback _closeEnd)
        : type(_type),
          param(std::move(_param)),
          openStart(std::move(_openStart)),
          openEnd(std::move(_openEnd)),
          closeStart(std::move(_closeStart)),
          closeEnd(std::move(_closeEnd)) {}

    // Drops the parameter, the parent and the four callbacks; keeps the type.
    void Remove() {
        param.reset();
        parentTr = {};
        openStart = nullptr;
        openEnd = nullptr;
        closeStart = nullptr;
        closeEnd = nullptr;
    }

    UIType type = UIType::None;
    std::shared_ptr<UIParam> param;           // may be null
    engine::Ref<engine::Transform> parentTr;  // when set, the screen is attached under it at InitUI
    Callback openStart;
    Callback openEnd;
    Callback closeStart;
    Callback closeEnd;
};

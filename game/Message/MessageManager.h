#pragma once
// The message bus. Receivers subscribe an operation of their own to a code;
// a post runs every operation subscribed to its code at once, in the order of
// subscription. A chain is never edited in place: a change replaces it, so a
// delivery in progress keeps running over the chain it started with.
#include <array>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/WeakCallback.h"
#include "game/Message/IMessage.h"
#include "game/System/Singleton.h"

class MessageManager : public BasePlatform::Pattern::SingletonMB<MessageManager> {
  public:
    // A handler: one operation bound weakly to its receiver. Two handlers are
    // equal when they have the same receiver and the same operation.
    using Handler = engine::WeakCallback<const IMessage&>;

    struct eMessageComparer {
        size_t operator()(eMESSAGE_CODE c) const { return static_cast<size_t>(c); }
    };
    using Chain = std::shared_ptr<const std::vector<Handler>>;

    struct MessageQueue {
        std::deque<std::shared_ptr<const IMessage>> queMessage;
        std::unordered_map<eMESSAGE_CODE, Chain, eMessageComparer> dicMessageEvent;
    };

    // Delivers now, or queues for the next frame's drain when bDelayMessage is true.
    void PostMessage(std::shared_ptr<const IMessage> message, bool bDelayMessage);
    // Delivers a record now (the form every sender uses).
    void PostMessage(const IMessage& message);
    // Subscribes a handler; an equal handler already in the chain is not added again.
    void AddMessageEvent(eMESSAGE_CODE eCode, Handler action);
    // Unsubscribes the equal handler; nothing when it is not subscribed.
    void RemoveMessageEvent(eMESSAGE_CODE eCode, const Handler& action);
    // Removes the code's whole chain.
    void RemoveMessageEvent(eMESSAGE_CODE eCode);
    // Empties every queue and every map.
    void RemoveAllEvent();
    // Handlers subscribed to a code (tests, diagnostics).
    size_t HandlerCount(eMESSAGE_CODE eCode) const;

    // Convenience for receivers: subscribe / unsubscribe receiver->method.
    template <class T>
    void AddMessageEvent(eMESSAGE_CODE eCode, T* receiver, void (T::*method)(const IMessage&)) {
        AddMessageEvent(eCode, engine::BindWeak(receiver, method));
    }
    template <class T>
    void RemoveMessageEvent(eMESSAGE_CODE eCode, T* receiver, void (T::*method)(const IMessage&)) {
        RemoveMessageEvent(eCode, engine::BindWeak(receiver, method));
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void InitMessageQ();
    MessageQueue& _Bucket(eMESSAGE_CODE code);
    static void _Deliver(const Chain& chain, const IMessage& message);

    std::array<MessageQueue, static_cast<size_t>(eMESSAGE_CATE::_Max_)> m_MessageQueue;
};

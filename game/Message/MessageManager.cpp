/*
 * Keeps one bucket per message category, each with a queue of delayed messages and a map from code
 * to handler chain. Adding or removing a handler builds a new vector and swaps it in, and both
 * delivery paths hold their own pointer to the chain they run. Immediate posts go straight to the
 * handlers, while delayed ones wait for Update.
 */
#include "game/Message/MessageManager.h"

void MessageManager::Awake() {
    SingletonMB::Awake();
    InitMessageQ();
}

void MessageManager::InitMessageQ() {
    // Fresh buckets drop anything subscribed or queued before Awake.
    for (auto& bucket : m_MessageQueue) bucket = MessageQueue{};
}

MessageManager::MessageQueue& MessageManager::_Bucket(eMESSAGE_CODE code) {
    // UpdateFeverMode is 131077, and 131077 >> 16 is 2, so it lands in the User bucket.
    auto index = static_cast<size_t>(CategoryOf(code));
    // A code outside the four categories is a programming error; keep it in System.
    return m_MessageQueue[index < m_MessageQueue.size() ? index : 0];
}

void MessageManager::_Deliver(const Chain& chain, const IMessage& message) {
    // `chain` is a snapshot: subscriptions made during this delivery take effect from the next post.
    for (const Handler& h : *chain) h(message);
}

void MessageManager::AddMessageEvent(eMESSAGE_CODE eCode, Handler action) {
    auto& map = _Bucket(eCode).dicMessageEvent;
    auto it = map.find(eCode);
    if (it == map.end()) {
        map.emplace(eCode, std::make_shared<const std::vector<Handler>>(1, std::move(action)));
        return;
    }
    const auto key = action.key();
    for (const Handler& h : *it->second) {
        // The handler already there keeps its place in the calling order.
        if (h.key() == key) return;
    }
    auto next = std::make_shared<std::vector<Handler>>(*it->second);
    next->push_back(std::move(action));
    it->second = std::move(next);
}

void MessageManager::RemoveMessageEvent(eMESSAGE_CODE eCode, const Handler& action) {
    auto& map = _Bucket(eCode).dicMessageEvent;
    auto it = map.find(eCode);
    if (it == map.end()) return;
    const auto key = action.key();
    auto next = std::make_shared<std::vector<Handler>>();
    bool removed = false;
    for (const Handler& h : *it->second) {
        if (!removed && h.key() == key) {
            removed = true;
            continue;
        }
        next->push_back(h);
    }
    if (!removed) return;
    // An empty chain is erased, not stored, so a code in the map has at least one handler.
    if (next->empty()) {
        map.erase(it);
    } else {
        it->second = std::move(next);
    }
}

void MessageManager::RemoveMessageEvent(eMESSAGE_CODE eCode) {
    _Bucket(eCode).dicMessageEvent.erase(eCode);
}

void MessageManager::RemoveAllEvent() {
    for (auto& bucket : m_MessageQueue) {
        bucket.queMessage.clear();
        bucket.dicMessageEvent.clear();
    }
}

size_t MessageManager::HandlerCount(eMESSAGE_CODE eCode) const {
    auto index = static_cast<size_t>(CategoryOf(eCode));
    if (index >= m_MessageQueue.size()) return 0;
    const auto& map = m_MessageQueue[index].dicMessageEvent;
    auto it = map.find(eCode);
    return it == map.end() ? 0 : it->second->size();
}

void MessageManager::PostMessage(std::shared_ptr<const IMessage> message, bool bDelayMessage) {
    if (!message) return;
    auto index = static_cast<size_t>(message->GetCate());
    if (index >= m_MessageQueue.size()) return;
    MessageQueue& bucket = m_MessageQueue[index];
    if (bDelayMessage) {
        bucket.queMessage.push_back(std::move(message));
        return;
    }
    PostMessage(*message);
}

void MessageManager::PostMessage(const IMessage& message) {
    auto index = static_cast<size_t>(message.GetCate());
    if (index >= m_MessageQueue.size()) return;
    auto& map = m_MessageQueue[index].dicMessageEvent;
    auto it = map.find(message.GetCode());
    if (it == map.end()) return;
    // This copy keeps the vector alive if a handler subscribes or unsubscribes to the same code
    // and so replaces or erases the map entry.
    Chain chain = it->second;
    _Deliver(chain, message);
}

void MessageManager::Update() {
    // Buckets drain in category order, so a Shop message queued before a System one is still
    // delivered after it.
    for (auto& bucket : m_MessageQueue) {
        // Tests the queue afresh each round: a delayed message that a handler adds to this bucket
        // goes out in the same Update, while one added to an earlier bucket waits for the next.
        // Two handlers that keep queueing for each other here would never let the loop end.
        while (!bucket.queMessage.empty()) {
            // Taken out before delivery, so handlers may queue more or clear the queue while the
            // message stays alive.
            std::shared_ptr<const IMessage> message = std::move(bucket.queMessage.front());
            bucket.queMessage.pop_front();
            // Looked up at drain time, so the receivers are those subscribed now, not those
            // subscribed when the message was queued.
            auto it = bucket.dicMessageEvent.find(message->GetCode());
            if (it != bucket.dicMessageEvent.end()) {
                Chain chain = it->second;
                _Deliver(chain, *message);
            }
        }
    }
}

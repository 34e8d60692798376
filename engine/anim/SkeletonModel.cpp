/*
 * Answers name and skin lookups on a skeleton model by linear search or by a packed integer key.
 */
#include "engine/anim/SkeletonModel.h"

namespace engine {
namespace {

// Exact match; with duplicate names the lowest index wins.
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Slot 2 with attachment 5 has the key 131077. Keys stay distinct only while attachment is between
// 0 and 65535. This searches one skin, so falling back to "default" is left to the caller.
const SkinAttachment* SkeletonSkin::Find(int slot, int attachment) const {
    auto it = entries.find(slot * 65536 + attachment);
    return it == entries.end() ? nullptr : &it->second;
}

int SkeletonModel::FindBone(std::string_view boneName) const {
    return IndexByName(bones, boneName);
}
int SkeletonModel::FindSlot(std::string_view slotName) const {
    return IndexByName(slots, slotName);
}
int SkeletonModel::FindSkin(std::string_view skinName) const {
    return IndexByName(skins, skinName);
}
int SkeletonModel::FindClip(std::string_view clipName) const {
    return IndexByName(clips, clipName);
}

int SkeletonModel::FindAttachmentName(std::string_view attachmentName) const {
    for (size_t i = 0; i < attachmentNames.size(); ++i)
        if (attachmentNames[i] == attachmentName) return static_cast<int>(i);
    return -1;
}

// Names are only appended, so indices handed out earlier stay valid, and interning a name twice
// gives the same index.
int SkeletonModel::InternAttachmentName(std::string_view attachmentName) {
    int found = FindAttachmentName(attachmentName);
    if (found >= 0) return found;
    attachmentNames.emplace_back(attachmentName);
    return static_cast<int>(attachmentNames.size()) - 1;
}

}  // namespace engine

/*
 * Writes the string-table text for its key into the label on its own object; an empty key leaves
 * the label's text as it is.
 */
#include "game/UI/Common/UILocalKeyText.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/Defs/DefsNames.h"

void UILocalKeyText::Fields(engine::FieldVisitor& v) {
    v.Field("localKey", localKey);
}

void UILocalKeyText::Refresh() {
    if (localKey.empty()) return;
    DefsText::UpdateLocalText(gameObject()->GetComponent<engine::Text>(), DefsText::localCommon, localKey);
}

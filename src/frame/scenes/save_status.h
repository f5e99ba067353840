// The room select and the title say so when progress could not be saved:
// the player would otherwise lose the newest rooms at quit without a word.
#pragma once

#include <string>

#include "platform/script.h"
#include "platform/services.h"

namespace sr::frame {

// Shows `save_strip` and the caption of the device's language while the
// store reports trouble, with why and where; hides them once a save works.
class Save_status : public Script {
public:
    GameObject* save_strip = nullptr;
    GameObject* save_text_en = nullptr;
    GameObject* save_text_jp = nullptr;
    SR_FIELDS(save_strip, save_text_en, save_text_jp)

    void start() override { refresh(); }
    void update() override;

    // The caption's words for this status, in English or Japanese.
    static std::string caption(const SaveStatus& s, bool japanese);

private:
    void refresh();
    int shown_changes_ = -1;
};

}  // namespace sr::frame

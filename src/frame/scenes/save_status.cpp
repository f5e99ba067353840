/*
 * Tells the player, in one of two languages, when progress cannot be saved. update() compares the
 * store's change count with the one last shown and calls refresh() only when they differ;
 * refresh() then shows or hides the strip and the text, with words built by caption().
 */
#include "frame/scenes/save_status.h"

#include "frame/kit.h"

namespace sr::frame {

namespace {

const char* why_en(SaveStatus::Trouble t) {
    switch (t) {
        case SaveStatus::Trouble::no_space: return "no space left on the disk";
        case SaveStatus::Trouble::not_allowed: return "not allowed to write there";
        case SaveStatus::Trouble::no_folder: return "no folder to save in";
        // Covers every other value; caption() has already returned when the status is ok.
        default: return "the disk refused to write";
    }
}

const char* why_jp(SaveStatus::Trouble t) {
    switch (t) {
        case SaveStatus::Trouble::no_space: return "ディスクの空きがありません";
        case SaveStatus::Trouble::not_allowed: return "書き込みが許可されていません";
        case SaveStatus::Trouble::no_folder: return "保存するフォルダーがありません";
        default: return "書き込みに失敗しました";
    }
}

}  // namespace

std::string Save_status::caption(const SaveStatus& s, bool japanese) {
    if (s.ok()) return {};
    // A question mark stands in when the store gives no location.
    std::string where = s.where.empty() ? "?" : s.where;
    if (japanese)
        return std::string("進行状況を保存できません：") + why_jp(s.trouble) +
               "。\nクリアした部屋は終了するまで開いたままです。保存先：" + where;
    return std::string("Progress cannot be saved: ") + why_en(s.trouble) +
           ".\nRooms you clear stay open until you quit. Tried: " + where;
}

void Save_status::update() {
    // Cheap enough each frame: a later save (another room's exit) may
    // succeed or fail while this screen is up.
    if (world().store().save_status().changes != shown_changes_) refresh();
}

void Save_status::refresh() {
    SaveStatus s = world().store().save_status();
    // Noted before the early return below, so a successful save counts as shown too and update()
    // rests until the next change.
    shown_changes_ = s.changes;
    const bool jp = world().device().language() == sr::Language::Japanese;
    GameObject* text = jp ? save_text_jp : save_text_en;
    GameObject* other = jp ? save_text_en : save_text_jp;
    // Hidden in both outcomes, so the two languages never show together.
    hide(other);
    if (s.ok()) {
        hide(save_strip);
        hide(text);
        return;
    }
    if (text && text->text()) text->text()->set_text(caption(s, jp));
    show(save_strip);
    show(text);
}

}  // namespace sr::frame

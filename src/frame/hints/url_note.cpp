/*
 * Passes the outcome of opening a page to the note through a record shared by the whole world. Its
 * press counter tells a new outcome from one already read, so the opening script must run first.
 */
#include "frame/hints/url_note.h"

#include "frame/kit.h"

namespace sr::frame {

void note_url_result(World& w, const std::string& address, bool opened) {
    Url_result& r = w.global<Url_result>();
    r.address = address;
    r.opened = opened;
    ++r.presses;
}

void Url_note::on_press() {
    World& w = world();
    const Url_result& r = w.global<Url_result>();
    if (r.presses == seen_) return;  // no Open_url ran for this press
    seen_ = r.presses;
    if (r.opened) return;
    bool ja = w.device().language() == sr::Language::Japanese;
    GameObject* note = ja ? note_jp : note_en;
    if (!note || !note->text()) return;
    std::string where = w.device().address_of(r.address);
    if (where.empty()) where = r.address;
    note->text()->set_text((ja ? "ブラウザを開けませんでした。攻略ページ: " : "No browser could be opened. The walkthrough is at ") +
                           where);
    run(show_for_a_while(note));
}

Sequence Url_note::show_for_a_while(GameObject* note) {
    hide(note_en);
    hide(note_jp);
    show(note);
    // Notes shown at 0 and 5 seconds: the first wakes at 8, finds shows_ is 2 and not its own 1,
    // and leaves the hiding to the second at 13.
    int mine = ++shows_;
    co_await wait(kShowSeconds);
    if (mine == shows_) hide(note);
}

}  // namespace sr::frame

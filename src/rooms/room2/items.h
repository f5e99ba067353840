// Room 2's memo change and exit door; the inventory is frame rows from the
// item table.
#pragma once

#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// The camera stands over the desk, under its violet lamp: memo2 shows its
// hidden ink there (memo3_b) and its plain face everywhere else (memo2_b).
bool at_memo_view(const GameObject* camera);

// memo1's zoom picture, pressed: the folded memo opens into memo2, in hand.
// Unlike the shared hand-over it leaves the other flags alone.
class Get_memo2 : public Script {
public:
    GameObject* memo1 = nullptr;
    GameObject* memo1_b = nullptr;
    GameObject* memo2 = nullptr;
    GameObject* memo2_b = nullptr;
    GameObject* memo3_b = nullptr;
    GameObject* maincamera = nullptr;
    Clip memo2s;
    SR_FIELDS(memo1, memo1_b, memo2, memo2_b, memo3_b, maincamera, memo2s)

    void on_press() override;
};

}  // namespace sr::rooms::room2

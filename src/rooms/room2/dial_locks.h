// The knob dial on the radio (three knobs in 45 degree steps) and the
// number shelf (four digit dials).
#pragma once

#include "frame/dials/dials.h"
#include "platform/script.h"
#include "rooms/room2/common.h"

namespace sr::rooms::room2 {

// One knob: each press turns it 45 degrees clockwise, eight positions.
class Audio_rotate : public Script {
public:
    GameObject* audio_knob = nullptr;
    int angle = 0;  // 0, -45, ... -315
    Clip kachi;
    SR_FIELDS(audio_knob, angle, kachi)

    void on_press() override;
};

// The dial's OK button: -225, -45, -315 opens the lid above; once open,
// every press leads up there again.
class Audio_ok : public Script {
public:
    GameObject* audio1 = nullptr;  // the button up
    GameObject* audio2 = nullptr;  // and pressed
    GameObject* audio_l = nullptr;
    GameObject* audio_c = nullptr;
    GameObject* audio_r = nullptr;
    GameObject* maincamera = nullptr;
    GameObject* canvas3 = nullptr;
    Audio_rotate* angle_l = nullptr;
    Audio_rotate* angle_c = nullptr;
    Audio_rotate* angle_r = nullptr;
    Clip kachi;
    Clip open1;
    SR_FIELDS(audio1, audio2, audio_l, audio_c, audio_r, maincamera, canvas3, angle_l, angle_c, angle_r, kachi, open1)

    void on_press() override { run(audiook()); }
    Sequence audiook();

private:
    bool knobs_right() const;
};

}  // namespace sr::rooms::room2

/*
 * Shows or hides zoom pictures by the flags and steps the camera. A row not in hand touches only
 * its picture, so it cannot close a panel that another row opened.
 */
#include "frame/navigation/zoom.h"

#include "frame/flags/flags.h"

namespace sr::frame {

void zoom_row(World& w, int index, GameObject* picture, GameObject* canvas2, GameObject* move) {
    if (flags(w).get(index)) {
        if (picture) picture->set_active(true);
        if (canvas2) canvas2->set_active(true);
        if (move) move->set_active(false);
    } else if (picture) {
        picture->set_active(false);
    }
}

void close_zoom(GameObject* canvas2, GameObject* move) {
    if (canvas2) canvas2->set_active(false);
    if (move) move->set_active(true);
}

void step_camera(GameObject* camera, Vec3 offset) {
    if (camera) camera->move(offset);
}

}  // namespace sr::frame

// Item zoom panel and view steps, shared by every room's zoom button.
#pragma once

#include "platform/object.h"
#include "platform/world.h"

namespace sr::frame {

// One row of a zoom button's table: with item `index` in hand, show its
// picture, open the panel and hide the arrows; otherwise hide the picture.
void zoom_row(World& w, int index, GameObject* picture, GameObject* canvas2, GameObject* move);

// Closes the panel and gives the arrows back.
void close_zoom(GameObject* canvas2, GameObject* move);

// Moves the camera by one view step (or a multiple), in its own frame.
void step_camera(GameObject* camera, Vec3 offset);

}  // namespace sr::frame

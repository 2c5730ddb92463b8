#pragma once

#include <QPixmap>

// Pictures drawn in code, so the program carries no image files.

// One of the three frames of the recording indicator (0, 1, 2): a reel whose
// spokes turn a third of their spacing from frame to frame.
QPixmap recordPicture(int frame);

// The About box's picture: a satellite sending to a receiver on the ground.
QPixmap aboutPicture();

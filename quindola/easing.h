// The ease of `quindola /E`: the way from the start view to the target view
// starts and stops slowly, as a camera does, instead of at full speed.
#pragma once

namespace quindola {

// The fraction of the way covered at fraction t of the frames: 3t^2 - 2t^3,
// which runs from 0 to 1 with zero speed at both ends and is symmetric
// (ease(1 - t) = 1 - ease(t)). Outside 0..1 there is no way to ease: t.
double easeInOut(double t);

}  // namespace quindola

// The zoom of `quindola /G`: each axis shrinks (or grows) by the same ratio
// from frame to frame, so that an animation of the pictures zooms at a steady
// pace instead of crawling first and rushing in at the end.
#pragma once

#include "quindola/corners.h"

namespace quindola {

// How one axis moves from the start view to the target view.
struct AxisZoom {
    // The width is the same in both views: the axis moves in equal steps,
    // exactly as without /G.
    bool linear = true;
    // ln(target width / start width), for an axis that zooms.
    double logRatio = 0;
};

struct GeometricZoom {
    AxisZoom x, y;
};

// Plans both axes. Throws RunTimeError 106 when an axis has no width in one
// of the views, or runs the other way in the target view than in the start
// view: such views have no ratio to zoom by.
GeometricZoom planGeometricZoom(const Corners& start, const Corners& target);

// The fraction of the way from the start corner to the target corner that
// every corner of the axis has moved at fraction t of the zoom. It puts the
// view at t on p + s^t * (start corner - p), with s the width ratio and p
// the point that both views share, written as (s^t - 1) / (s - 1) so that
// it needs neither p nor a division by 1 - s, and stays exact when s is
// close to 1. 0 at t = 0, 1 at t = 1.
double zoomFraction(const AxisZoom& axis, double t);

}  // namespace quindola

#pragma once

namespace ovra {

// The report and label faces a company stores ("Arial", "Times New Roman", "Courier New") are
// drawn with the metric-compatible Liberation faces where the machine lacks them, so that every
// report looks as it was laid out whatever stand-in the system would pick (the URW faces that
// come with Ghostscript have taller lines). Where a Liberation face is missing too, the system's
// choice stays. Called once, after the application object is made and before any report font.
void drawStoredFacesWithMetricTwins();

} // namespace ovra

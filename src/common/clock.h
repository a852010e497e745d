// Seconds on the steady clock that times the panel's notices.
#pragma once

// Seconds since an arbitrary start on the performance counter; 0 when the
// system has none.
double clockSeconds();

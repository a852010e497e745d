// What the main window does when its activation changes. Platform-free: the
// window procedure performs the step.
#pragma once

enum class ActivationStep {
    None,
    Minimise, // ShowWindow SW_MINIMIZE
    Restore,  // bring the minimised window back (SC_RESTORE)
};

// The activation states of WM_ACTIVATE's low word.
const unsigned int ACTIVATION_INACTIVE = 0;    // WA_INACTIVE
const unsigned int ACTIVATION_ACTIVE = 1;      // WA_ACTIVE
const unsigned int ACTIVATION_CLICKACTIVE = 2; // WA_CLICKACTIVE

// Sets isActive from the activation state and says what the window must do.
// A full-screen window that loses the activation minimises, so that it no
// longer covers the screen. An activated window that is still minimised is
// restored: the activation came from a task switcher or from another window
// closing, and the user wants the demo back, in full screen if it was there.
ActivationStep activationChanged(unsigned int state, bool minimised);

// What activation and deactivation do to the window and the full-screen mode.
#include "shell/activation.h"

#include "common/shared_state.h"

ActivationStep activationChanged(unsigned int state, bool minimised)
{
    switch (state) {
    case ACTIVATION_INACTIVE:
        isActive = false;
        return isFullScreen && !minimised ? ActivationStep::Minimise : ActivationStep::None;
    case ACTIVATION_ACTIVE:
    case ACTIVATION_CLICKACTIVE:
        isActive = true;
        return minimised ? ActivationStep::Restore : ActivationStep::None;
    default:
        return ActivationStep::None;
    }
}

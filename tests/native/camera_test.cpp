/*
 * Feeds presses, moves and releases to the camera's mouse handling and checks both the returned
 * responses and the globals the calls leave behind. A press sets the mode and adds to the capture
 * count, a move turns the distance since the last position into track, orbit or dolly motion, and
 * a release picks the next mode or ends the drag. The later tests check which lights follow the
 * camera and the cosines of the spot light's cones.
 */
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/scene.h"
#include "common/shared_state.h"

#include <gtest/gtest.h>

class Camera : public ::testing::Test {
protected:
    // The camera's state is global, so without this a drag left open by one test would carry over
    // to the next. lightType is not put back here.
    void SetUp() override
    {
        cameraMode = CAMERA_NONE;
        mouseCaptureCount = 0;
        lastMousePos = currentMousePos = MousePoint{0, 0};
        resetCamera();
    }
};

const unsigned int LEFT = CAMERA_BUTTON_LEFT, RIGHT = CAMERA_BUTTON_RIGHT, MIDDLE = CAMERA_BUTTON_MIDDLE;

TEST_F(Camera, NewestPressWinsAndReleaseFallsBackWithoutAJump)
{
    CameraResponse r = cameraButtonPressed(CAMERA_TRACK, {100, 100});
    EXPECT_TRUE(r.setCapture);
    // Tracking moves 0.005 units per pixel: 10 right gives x -0.05 and 4 up gives y -0.02. Camera
    // and target shift together, which keeps the viewing direction.
    r = cameraMouseMoved({110, 96}, LEFT);
    EXPECT_TRUE(r.updateLight);
    EXPECT_FLOAT_EQ(cameraPos[0], -0.05f); // dragging right moves the view left
    EXPECT_FLOAT_EQ(cameraTarget[0], -0.05f);
    EXPECT_FLOAT_EQ(cameraPos[1], -0.02f);
    EXPECT_FLOAT_EQ(cameraTarget[1], -0.02f);

    r = cameraButtonPressed(CAMERA_ORBIT, {110, 96});
    EXPECT_EQ(cameraMode, CAMERA_ORBIT);
    EXPECT_EQ(mouseCaptureCount, 2);
    // Orbiting turns 0.3 degrees per pixel, so 10 pixels each way give 3 degrees of heading and of
    // pitch. cameraPos stays, so the light needs no update.
    r = cameraMouseMoved({120, 106}, LEFT | RIGHT);
    EXPECT_FALSE(r.updateLight);
    EXPECT_FLOAT_EQ(orbitHeading, 3.0f);
    EXPECT_FLOAT_EQ(orbitPitch, 3.0f);
    EXPECT_FLOAT_EQ(cameraPos[0], -0.05f);

    // The argument is the set of buttons still held after the release, not the one let go.
    r = cameraButtonReleased(CAMERA_BUTTON_LEFT);
    EXPECT_FALSE(r.releaseCapture);
    EXPECT_EQ(cameraMode, CAMERA_TRACK);
    // Tracking continues from the last move, not from where the left button went down.
    cameraMouseMoved({130, 106}, LEFT);
    EXPECT_FLOAT_EQ(cameraPos[0], -0.1f);
    EXPECT_FLOAT_EQ(cameraPos[1], -0.02f);
    EXPECT_FLOAT_EQ(orbitHeading, 3.0f);

    r = cameraButtonReleased(0);
    EXPECT_TRUE(r.releaseCapture);
    EXPECT_EQ(cameraMode, CAMERA_NONE);
    EXPECT_EQ(mouseCaptureCount, 0);
}

TEST_F(Camera, ReleaseChoosesLeftThenRightThenMiddle)
{
    struct Case {
        unsigned int buttonsDown;
        int mode;
    } cases[] = {
        {CAMERA_BUTTON_LEFT | CAMERA_BUTTON_RIGHT | CAMERA_BUTTON_MIDDLE, CAMERA_TRACK},
        {CAMERA_BUTTON_RIGHT | CAMERA_BUTTON_MIDDLE, CAMERA_ORBIT},
        {CAMERA_BUTTON_MIDDLE, CAMERA_DOLLY},
        {0, CAMERA_DOLLY}, // no button reported: the mode stays
    };
    for (const Case& test : cases) {
        // Three presses keep the count above zero after one release; a count of zero would end the
        // drag and clear the mode.
        mouseCaptureCount = 3;
        cameraMode = CAMERA_DOLLY;
        CameraResponse r = cameraButtonReleased(test.buttonsDown);
        EXPECT_EQ(cameraMode, test.mode) << "buttons " << test.buttonsDown;
        EXPECT_FALSE(r.releaseCapture);
        EXPECT_EQ(mouseCaptureCount, 2);
    }
}

TEST_F(Camera, DollyStaysBetweenItsLimits)
{
    // Dollying moves 0.02 units per pixel from z 4: 25 down gives 3.5, 100 would give 2.0 and is
    // held at 2.5, -400 would give 12 and is held at 10, and -300 lands on 10 exactly.
    struct Case {
        int dy;
        float z;
    } cases[] = {{25, 3.5f}, {100, 2.5f}, {-400, 10.0f}, {-300, 10.0f}};
    for (const Case& test : cases) {
        cameraPos[2] = 4.0f;
        cameraButtonPressed(CAMERA_DOLLY, {50, 50});
        CameraResponse r = cameraMouseMoved({57, 50 + test.dy}, MIDDLE);
        EXPECT_TRUE(r.updateLight);
        EXPECT_FLOAT_EQ(cameraPos[2], test.z) << "dy " << test.dy;
        EXPECT_EQ(cameraPos[0], 0.0f);
        EXPECT_EQ(cameraTarget[2], 0.0f);
        cameraButtonReleased(0);
    }
}

TEST_F(Camera, PitchIsHeldWithinNinetyDegreesAndHeadingIsNot)
{
    cameraButtonPressed(CAMERA_ORBIT, {0, 0});
    orbitPitch = 90.0f;
    orbitHeading = 359.0f;
    // Heading may run past 360: 359 + 3 is 362, not 2.
    cameraMouseMoved({10, 0}, RIGHT);
    EXPECT_EQ(orbitPitch, 90.0f);
    EXPECT_FLOAT_EQ(orbitHeading, 362.0f);
    cameraMouseMoved({10, 1}, RIGHT);
    EXPECT_EQ(orbitPitch, 90.0f);
    // 700 pixels up from y 1: 90 - 210 would be -120, which is held at -90.
    cameraMouseMoved({10, -699}, RIGHT); // -210 degrees
    EXPECT_EQ(orbitPitch, -90.0f);
    cameraMouseMoved({10, -700}, RIGHT);
    EXPECT_EQ(orbitPitch, -90.0f);
}

TEST_F(Camera, ReleaseWithoutPressResetsAndMoveWithoutButtonOnlyRecordsThePosition)
{
    cameraMode = CAMERA_ORBIT; // whatever it was
    // The count is already 0 here, and the release must not take it below.
    CameraResponse r = cameraButtonReleased(0);
    EXPECT_TRUE(r.releaseCapture);
    EXPECT_EQ(mouseCaptureCount, 0);
    EXPECT_EQ(cameraMode, CAMERA_NONE);

    r = cameraMouseMoved({-30, 400}, 0);
    EXPECT_FALSE(r.updateLight || r.setCapture || r.releaseCapture);
    EXPECT_EQ(lastMousePos.x, -30);
    EXPECT_EQ(lastMousePos.y, 400);
    EXPECT_EQ(cameraPos[0], 0.0f);
    EXPECT_EQ(cameraPos[2], 4.0f);
    EXPECT_EQ(orbitPitch, 0.0f);
}

TEST_F(Camera, ADragWhoseReleaseIsLostEndsAndLaterMovesChangeNothing)
{
    // How the release went missing: the capture went to another window, or
    // a move reports that the button of the mode is no longer held.
    const unsigned int CAPTURE_LOST = ~0u;
    struct Case {
        int mode;
        int presses;
        unsigned int lost; // CAPTURE_LOST, or the buttons held on a move
    } cases[] = {
        {CAMERA_TRACK, 1, CAPTURE_LOST},
        {CAMERA_ORBIT, 2, CAPTURE_LOST}, // two buttons down: the count goes back to 0 all the same
        {CAMERA_TRACK, 1, 0},
        {CAMERA_ORBIT, 1, LEFT},          // the left button went down elsewhere
        {CAMERA_DOLLY, 2, LEFT | RIGHT},
    };
    for (const Case& test : cases) {
        // The fixture runs SetUp once per test, so each case calls it again for a fresh start.
        SetUp();
        for (int i = 0; i < test.presses; ++i)
            cameraButtonPressed(test.mode, {100, 100});
        CameraResponse r;
        if (test.lost == CAPTURE_LOST) {
            cameraCaptureLost();
        } else {
            // The held buttons lack the one the mode belongs to, so this move ends the drag and
            // asks for the capture to be released instead of moving the camera.
            r = cameraMouseMoved({130, 120}, test.lost);
            EXPECT_TRUE(r.releaseCapture) << "mode " << test.mode;
            EXPECT_FALSE(r.updateLight) << "mode " << test.mode;
        }
        EXPECT_EQ(cameraMode, CAMERA_NONE) << "mode " << test.mode;
        EXPECT_EQ(mouseCaptureCount, 0) << "mode " << test.mode;

        r = cameraMouseMoved({160, 170}, 0);
        EXPECT_FALSE(r.updateLight || r.releaseCapture) << "mode " << test.mode;
        EXPECT_EQ(cameraPos[0], 0.0f);
        EXPECT_EQ(cameraPos[1], 0.0f);
        EXPECT_EQ(cameraPos[2], 4.0f);
        EXPECT_EQ(cameraTarget[0], 0.0f);
        EXPECT_EQ(orbitPitch, 0.0f);
        EXPECT_EQ(orbitHeading, 0.0f);

        // The next drag starts afresh and holds the capture once.
        EXPECT_TRUE(cameraButtonPressed(CAMERA_TRACK, {160, 170}).setCapture);
        EXPECT_EQ(mouseCaptureCount, 1);
        cameraMouseMoved({170, 170}, LEFT);
        EXPECT_FLOAT_EQ(cameraPos[0], -0.05f) << "mode " << test.mode;
        EXPECT_TRUE(cameraButtonReleased(0).releaseCapture);
    }
}

TEST_F(Camera, ResetPutsTheCameraAndTheCubeBackWhereStartUpPutThem)
{
    cameraButtonPressed(CAMERA_TRACK, {0, 0});
    cameraMouseMoved({-5000, 3000}, LEFT); // far off, as the untethered track allows
    cameraButtonPressed(CAMERA_DOLLY, {0, 0});
    // The mask has to include the mode's own button, or the move would end the drag.
    cameraMouseMoved({0, -100}, LEFT | MIDDLE);
    cameraButtonPressed(CAMERA_ORBIT, {0, 0});
    cameraMouseMoved({700, 50}, LEFT | MIDDLE | RIGHT);
    ASSERT_NE(cameraPos[0], 0.0f);
    ASSERT_NE(cameraPos[2], 4.0f);
    ASSERT_NE(orbitHeading, 0.0f);

    resetCamera();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cameraPos[i], START_CAMERA_POS[i]) << i;
        EXPECT_EQ(cameraTarget[i], START_CAMERA_TARGET[i]) << i;
    }
    EXPECT_EQ(cameraPos[2], 4.0f);
    EXPECT_EQ(cameraPos[3], 1.0f);
    EXPECT_EQ(orbitPitch, 0.0f);
    EXPECT_EQ(orbitHeading, 0.0f);

    // A point light follows the camera back.
    lightType = LIGHT_POINT;
    updateLightPosition();
    EXPECT_EQ(lightPos[0], 0.0f);
    EXPECT_EQ(lightPos[2], 4.0f);
    // lightType outlives the test and SetUp leaves it alone, so the directional light is put back
    // by hand.
    lightType = LIGHT_DIR;
    updateLightPosition();
}

TEST_F(Camera, PointAndSpotLightsFollowTheCameraTheDirectionalLightDoesNot)
{
    cameraButtonPressed(CAMERA_TRACK, {0, 0});
    cameraMouseMoved({-200, 100}, LEFT); // x + 1, y + 0.5
    // As usual in OpenGL, a fourth component of 1 marks a position and 0 a direction. The
    // directional light keeps its 0, 0, 1 wherever the camera goes.
    struct Case {
        int type;
        float pos[4];
    } cases[] = {
        {LIGHT_POINT, {1.0f, 0.5f, 4.0f, 1.0f}},
        {LIGHT_SPOT, {1.0f, 0.5f, 4.0f, 1.0f}},
        {LIGHT_DIR, {0.0f, 0.0f, 1.0f, 0.0f}},
    };
    for (const Case& test : cases) {
        lightType = test.type;
        updateLightPosition();
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(lightPos[i], test.pos[i]) << "light type " << test.type << " component " << i;
    }
}

TEST(Light, ConeCosines)
{
    // These are the cosines of 10 and 15 degrees: the narrower inner cone has the larger cosine.
    EXPECT_EQ(coneCosine(SPOT_INNER_CONE), 0.98480773f);
    EXPECT_EQ(coneCosine(SPOT_OUTER_CONE), 0.96592581f);
}

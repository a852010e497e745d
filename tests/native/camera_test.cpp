#include "scene/camera.h"
#include "scene/light.h"
#include "scene/scene.h"
#include "shell/shared_state.h"

#include <gtest/gtest.h>

class Camera : public ::testing::Test {
protected:
    void SetUp() override
    {
        cameraMode = CAMERA_NONE;
        mouseCaptureCount = 0;
        lastMousePos = currentMousePos = MousePoint{0, 0};
        const float pos[4] = {0, 0, 4, 1}, target[4] = {0, 0, 0, 1};
        for (int i = 0; i < 4; ++i) {
            cameraPos[i] = pos[i];
            cameraTarget[i] = target[i];
        }
        orbitPitch = orbitHeading = 0.0f;
    }
};

TEST_F(Camera, NewestPressWinsAndReleaseFallsBackWithoutAJump)
{
    CameraResponse r = cameraButtonPressed(CAMERA_TRACK, {100, 100});
    EXPECT_TRUE(r.setCapture);
    r = cameraMouseMoved({110, 96});
    EXPECT_TRUE(r.updateLight);
    EXPECT_FLOAT_EQ(cameraPos[0], -0.05f); // dragging right moves the view left
    EXPECT_FLOAT_EQ(cameraTarget[0], -0.05f);
    EXPECT_FLOAT_EQ(cameraPos[1], -0.02f);
    EXPECT_FLOAT_EQ(cameraTarget[1], -0.02f);

    r = cameraButtonPressed(CAMERA_ORBIT, {110, 96});
    EXPECT_EQ(cameraMode, CAMERA_ORBIT);
    EXPECT_EQ(mouseCaptureCount, 2);
    r = cameraMouseMoved({120, 106});
    EXPECT_FALSE(r.updateLight);
    EXPECT_FLOAT_EQ(orbitHeading, 3.0f);
    EXPECT_FLOAT_EQ(orbitPitch, 3.0f);
    EXPECT_FLOAT_EQ(cameraPos[0], -0.05f);

    r = cameraButtonReleased(CAMERA_BUTTON_LEFT);
    EXPECT_FALSE(r.releaseCapture);
    EXPECT_EQ(cameraMode, CAMERA_TRACK);
    // Tracking continues from the last move, not from where the left button went down.
    cameraMouseMoved({130, 106});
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
    struct Case {
        int dy;
        float z;
    } cases[] = {{25, 3.5f}, {100, 2.5f}, {-400, 10.0f}, {-300, 10.0f}};
    for (const Case& test : cases) {
        cameraPos[2] = 4.0f;
        cameraButtonPressed(CAMERA_DOLLY, {50, 50});
        CameraResponse r = cameraMouseMoved({57, 50 + test.dy});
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
    cameraMouseMoved({10, 0});
    EXPECT_EQ(orbitPitch, 90.0f);
    EXPECT_FLOAT_EQ(orbitHeading, 362.0f);
    cameraMouseMoved({10, 1});
    EXPECT_EQ(orbitPitch, 90.0f);
    cameraMouseMoved({10, -699}); // -210 degrees
    EXPECT_EQ(orbitPitch, -90.0f);
    cameraMouseMoved({10, -700});
    EXPECT_EQ(orbitPitch, -90.0f);
}

TEST_F(Camera, ReleaseWithoutPressResetsAndMoveWithoutButtonOnlyRecordsThePosition)
{
    cameraMode = CAMERA_ORBIT; // whatever it was
    CameraResponse r = cameraButtonReleased(0);
    EXPECT_TRUE(r.releaseCapture);
    EXPECT_EQ(mouseCaptureCount, 0);
    EXPECT_EQ(cameraMode, CAMERA_NONE);

    r = cameraMouseMoved({-30, 400});
    EXPECT_FALSE(r.updateLight || r.setCapture || r.releaseCapture);
    EXPECT_EQ(lastMousePos.x, -30);
    EXPECT_EQ(lastMousePos.y, 400);
    EXPECT_EQ(cameraPos[0], 0.0f);
    EXPECT_EQ(cameraPos[2], 4.0f);
    EXPECT_EQ(orbitPitch, 0.0f);
}

TEST_F(Camera, PointAndSpotLightsFollowTheCameraTheDirectionalLightDoesNot)
{
    cameraButtonPressed(CAMERA_TRACK, {0, 0});
    cameraMouseMoved({-200, 100}); // x + 1, y + 0.5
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
    EXPECT_EQ(coneCosine(SPOT_INNER_CONE), 0.98480773f);
    EXPECT_EQ(coneCosine(SPOT_OUTER_CONE), 0.96592581f);
}

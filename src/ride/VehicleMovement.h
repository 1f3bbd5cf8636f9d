#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/math/Vector3.h"
#include "ride/PieceJoints.h"

namespace loopvard {

class AudioManager;
class BezierCurve;
class GameManager;

// The coaster car. Only a train's lead car is simulated: every physics step
// it moves along the pieces' curves, hopping from piece to piece where their
// end points meet, integrates its speed, and places its trailing cars (its
// children) behind it. The same component runs the completion test on a
// throw-away car and the crash flight at an unlinked end.
//
// The physics step is the engine's fixed step, 0.02 s (Time::fixedDeltaTime).
class VehicleMovement : public engine::Component {
public:
    // Tuning, in world units (a cell is 2, a height level 1) and seconds.
    static constexpr float minVehicleSpeedStadardSetting = 3.25f;
    static constexpr float gravityAccelerationStandardSetting = 9.8f;
    static constexpr float maxVehicleSpeed = 100.0f;
    static constexpr float distanceToNextCar = 1.05f;
    static constexpr float airDensity = 1.225f;
    static constexpr int trackPieceMemoryDepth = 5;
    static constexpr float samePointThreshold = 0.05f;
    // A completion walk gives up after this many hops.
    static constexpr int maxTestHops = 101;

    using PositionMemory = std::array<std::array<float, 2>, trackPieceMemoryDepth>;

    bool driveMotion = false;
    int numberCars = 1;
    std::string gameType;
    int trackIndexToSpawnOn = 0;
    engine::Handle<GameManager> gameManager;
    float distanceToMove = 0.0f;
    float distanceLeftOnCurve = 0.0f;
    float distanceOfCurrentTrack = 0.0f;
    float vehicleSpeed = 0.0f;
    // The "CurvePoints" object of every piece, in scene order.
    std::vector<engine::Handle<engine::GameObject>> trackPieces;
    // World joints of trackPieces, entry by entry, for the next-piece search.
    std::vector<PieceJoints> trackJoints;
    // Slot 0 is the piece the car is on, then the ones before, newest first.
    std::array<int, trackPieceMemoryDepth> trackPieceMemory{};
    // {world yaw, world height} of each remembered piece when the car entered it.
    PositionMemory trackPositionMemory{};
    engine::Vector3 currentTrackEndPosition;
    engine::Handle<BezierCurve> bezierCurve;
    std::vector<engine::Vector3> carAngleVectors;
    float totalTravelDistance = 0.0f;
    float xAngleCenterGravity = 0.0f;
    float previousVelocity = 0.0f;
    bool allCarsActive = false;
    float bufferBeforeTrailingCarsAppear = 0.0f;
    bool turnOnCamera = false;
    bool checkingTrack = false;
    int carSkin = 0;
    engine::Recipe trailingVehicle;
    engine::Handle<AudioManager> audioManager;
    bool liftChainOn = false;
    bool vehicleHasBeenPulledUpLift = false;
    engine::Handle<engine::GameObject> carShadow;
    bool carInFlight = false;
    int trainInstanceId = 0;
    float carFlightTime = 0.0f;
    engine::Vector3 explosionPosition;
    bool explosionPosUpdated = false;
    bool markedForDestruction = false;
    bool carTravellingSlow = false;
    float minVehicleSpeed = 3.25f;
    float gravityAcceleration = 9.8f;
    float massOfVehicle = 34.0f;
    float carDragCoefficient = 0.23f;
    float carFrontArea = 1.0f;
    float initialCarVelocity = 5.5f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Piece linking and the completion test.
    void FindStartReferences();
    void UpdateCurrentTrackPiece(int trackIndex, bool dirForward);
    bool FindNextTrackPiece(engine::Vector3 previousPosition);
    // The world joints of the live entry `entry` of trackPieces.
    const std::vector<PieceJoints::Joint>& JointsOf(std::size_t entry);
    // Pieces of the closed circuit through the station piece (2 to 101), else 0.
    int IsTrackComplete();
    engine::GameObject* GetLastTrackXform() const;

    // Train motion.
    void MoveVehicle();
    void UpdatePhysics();
    void UpdateTrailingCars();
    void UnhookTrailingCars(int trailingCarToBecomeLeader, int memoryIndexOfLeadCar,
                            float remainingDistanceOnCurce);
    void TransferControl(int numberCarsXfer,
                         const std::array<int, trackPieceMemoryDepth>& trackPieceMemoryXfer,
                         const PositionMemory& trackPositionMemoryXfer,
                         engine::Handle<BezierCurve> bezierCurveXfer, float distanceLeftOnCurveXfer,
                         float speedXfer);
    void SlowCarDown(bool enable);
    void PlaceCarShadow();
    void CarPressed();
    void WaitForPress() { driveMotion = false; }
    static bool FloatsAreSame(float a, float b, float threshold);

    // Crash.
    engine::Routine CoasterCrash();
    void CarCollision(engine::Vector3 contactPosition);

private:
    // Starts or stops the chain-lift loop by the bounded speed `u`.
    void UpdateChainLift(float u);
    // Refills `trailingCars` with this car's children that are cars, in order.
    void CollectTrailingCars();
    // Hands the chain-lift loop back when this car stops driving.
    void ReleaseChainLift();
    engine::Transform* PieceOfSlot(int slot) const;
    BezierCurve* CurveOfSlot(int slot) const;
    bool PieceMovedUnderCar(int slot) const;
    void ShowSkin();

    // A trailing car that became a lead before its own start keeps what it was handed.
    bool controlTransferred = false;
    // Reused every physics step, so placing the cars allocates nothing.
    std::vector<engine::Transform*> trailingCars;
};

}  // namespace loopvard

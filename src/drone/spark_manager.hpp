#pragma once
// Throws a spark where the drone scrapes: for each contact point reported by SparkCollisionDetection
// it places a copy of the spark template under its own object, facing along the contact normal, scaled
// to its own local scale x _sparkSize (the copy's direct children too), and destroys the copy after
// _keepSparkAliveTime seconds of game time. No rate limit: a sustained scrape makes one spark per step.
//
// The first instance created is published in `Instance`; a later one destroys its own object and
// never listens. The template may be kept inactive in the scene: every copy is shown.
#include "drone/spark_collision_detection.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

class SparkManager : public engine::Component {
public:
    static engine::Ref<SparkManager> Instance;

    engine::Ref<engine::GameObject> _collisionSparkTemplate; // the effect copied per contact; optional
    float _sparkSize = 2.0f;                                 // scale factor of each spark
    float _keepSparkAliveTime = 1.0f;                        // lifetime of each spark, game seconds

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    // Waits _keepSparkAliveTime seconds of game time, then destroys the spark.
    engine::Routine SparksCleaner(engine::Ref<engine::GameObject> spark);

    static void describe(engine::ClassBuilder& c);

private:
    bool isRegistered() const { return Instance.get() == this; }
    void OnCollisionDetected(const engine::ContactPoint& contact);

    SparkCollisionEvent::HandlerId subscription_ = 0;
};

// The shortest rotation that turns the unit vector `from` onto the unit vector `to`.
glm::quat fromToRotation(glm::vec3 from, glm::vec3 to);

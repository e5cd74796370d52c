/*
 * Advances the bodies by one step in a temporary Box2D world and writes the outcome back to their
 * nodes. StepAll makes the Box2D bodies first, then hangs the collider shapes on them, which gives
 * them mass, and then sets speeds and joints, which depend on that mass. Positions, turns and
 * speeds are copied back after the step, for the next one to start from.
 */
#include "engine/physics/body.h"

#include <map>

#include "engine/physics/shapes.h"
#include "engine/scene/reflection.h"

namespace engine {

COMPONENT(Body, Component) {
    FIELD(gravity_scale);
    FIELD(damping);
    FIELD(fixed_rotation);
    FIELD(velocity);
}
COMPONENT(TargetJoint, Component) {
    FIELD(anchor);
    FIELD(target);
    FIELD(auto_target);
    FIELD(frequency);
    FIELD(damping_ratio);
}

namespace {

constexpr float kGravity = 9.81f, kStrongestPull = 1000, kRadiansPerDegree = kPi / 180;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

b2Body* Create(b2World& world, const Body& body) {
    b2BodyDef definition;
    definition.type = b2_dynamicBody;
    definition.position = ToBox2d(body.Self()->WorldPosition());
    definition.gravityScale = body.gravity_scale;
    definition.linearDamping = definition.angularDamping = body.damping;
    definition.fixedRotation = body.fixed_rotation;
    return world.CreateBody(&definition);
}

void Pull(b2Body& body, b2Body& ground, const TargetJoint& joint) {
    if (joint.frequency <= 0) return;
    b2MouseJointDef definition;
    definition.bodyA = &ground;
    definition.bodyB = &body;
    definition.collideConnected = true;
    // The first target is where the joint takes hold.
    definition.target = ToBox2d(joint.Self()->ToWorld()(joint.anchor));
    definition.maxForce = kStrongestPull * body.GetMass();
    // The stiffness grows with the mass, so the shapes must be attached by now. A mass of 1 at 5
    // swings a second gives a stiffness of about 987 and, with a ratio of 1, a damping of about
    // 63.
    b2LinearStiffness(definition.stiffness, definition.damping, joint.frequency, joint.damping_ratio, &ground, &body);
    static_cast<b2MouseJoint*>(body.GetWorld()->CreateJoint(&definition))->SetTarget(ToBox2d(joint.target));
}

void SetGoing(b2Body& simulated, b2Body& ground, const Body& body) {
    // Without a collider, or with edges alone, a body has no mass, and neither gravity nor the
    // joint could move it.
    if (simulated.GetMass() == 0) {
        const b2MassData point_mass{1, {0, 0}, 0};
        simulated.SetMassData(&point_mass);
    }
    simulated.SetLinearVelocity(ToBox2d(body.velocity));
    // Fixed rotation keeps forces from turning the body, but a spin set here would still turn it.
    simulated.SetAngularVelocity(body.fixed_rotation ? 0 : body.spin * kRadiansPerDegree);
    if (const auto joint = body.Self()->Find<TargetJoint>(); joint && joint->Live()) Pull(simulated, ground, *joint);
}

}  // namespace

// The simulation is built anew for each step. A scene has a handful of bodies, and this way the components are the
// only state: nothing has to follow them as they are moved, scaled, hidden or destroyed.
void Body::StepAll(float seconds) {
    const std::vector<Ref<Body>> bodies = All();
    if (bodies.empty()) return;
    const auto world = std::make_unique<b2World>(b2Vec2(0, -kGravity));
    const b2BodyDef unmoving;
    b2Body& ground = *world->CreateBody(&unmoving);

    std::map<const Node*, b2Body*> simulated;
    for (const auto& body : bodies) simulated[body->Self().Get()] = Create(*world, *body);
    for (const auto& collider : Collider::All()) {
        const auto own = simulated.find(collider->Self().Get());
        // A collider on a node without its own Body, even a child of one that has it, joins the
        // unmoving ground.
        b2Body& carrier = own == simulated.end() ? ground : *own->second;
        Shapes(collider->InWorld(), FromBox2d(carrier.GetPosition())).AttachTo(carrier, collider->trigger);
    }
    for (const auto& body : bodies) SetGoing(*simulated[body->Self().Get()], ground, *body);

    world->Step(seconds, kVelocityIterations, kPositionIterations);

    for (const auto& body : bodies) {
        const b2Body& moved = *simulated[body->Self().Get()];
        body->Self()->SetWorldPosition(FromBox2d(moved.GetPosition()));
        // The node's rotation is already in the shapes and the body starts at angle 0, so this is
        // the turn of one step: 90 degrees a second for 1/60 s adds 1.5.
        body->Self()->rotation += moved.GetAngle() / kRadiansPerDegree;
        body->velocity = FromBox2d(moved.GetLinearVelocity());
        body->spin = moved.GetAngularVelocity() / kRadiansPerDegree;
    }
}

void TargetJoint::OnEnabled() {
    if (auto_target) target = Self()->ToWorld()(anchor);
}

}  // namespace engine

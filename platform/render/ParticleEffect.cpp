/*
 * Emits particles and ages them on the CPU. Play resets the cycle clock and the rate's remainder,
 * then fires the burst; after that each Simulate call moves and retires the living particles
 * before adding new ones, so a newborn is first moved on the next step. Stop only ends emission,
 * and OnDisable also drops the living.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>

#include "platform/core/World.h"

namespace platform {

void ParticleEffect::OnStart() {
    if (PlayOnStart) Play();
}

void ParticleEffect::OnDisable() {
    // A hidden effect shows nothing when it comes back.
    emitting_ = false;
    particles_.clear();
}

void ParticleEffect::Play() {
    emitting_ = true;
    time_ = 0;
    pending_ = 0;
    Emit(Burst);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Emit(int count) {
    auto& rng = rng_;
    std::uniform_real_distribution<float> spread(-0.5f, 0.5f), unit(0.8f, 1.2f);
    const Transform& t = GetTransform();
    Vec3 origin = t.Position(), forward = t.Forward(), right = t.Right(), up = t.Up();
    // The cap drops the rest of a request instead of postponing it: with 198 alive and a cap of
    // 200, a burst of 10 adds 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < MaxParticles; ++i) {
        Particle p;
        p.Position = origin;
        Vec3 dir = math::Normalized(forward + right * spread(rng) + up * spread(rng));
        p.Velocity = dir * Speed * unit(rng);
        p.Lifetime = std::max(0.01f, Lifetime * unit(rng));
        p.Tint = StartColor;
        particles_.push_back(p);
    }
}

void ParticleEffect::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.Age += dt;
        p.Velocity.y -= Gravity * dt;
        p.Position += p.Velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.Age >= p.Lifetime; });
    if (!emitting_) return;
    time_ += dt;
    // The remainder carries over between steps: at rate 20 and dt 0.02 each step adds 0.4, so the
    // third reaches 1.2, emits one and keeps 0.2.
    pending_ += Rate * dt;
    int whole = static_cast<int>(pending_);
    pending_ -= static_cast<float>(whole);
    Emit(whole);
    if (time_ >= Duration) {
        if (Loop) {
            time_ = 0;
            Emit(Burst);
        } else {
            emitting_ = false;
        }
    }
}

}  // namespace platform

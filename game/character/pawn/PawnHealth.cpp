#include "game/character/pawn/PawnHealth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/character/pawn/FPCamera.h"
#include "game/character/pawn/FollowKiller.h"
#include "game/character/pawn/InvincibilityParticles.h"
#include "game/character/pawn/PawnAnimations.h"
#include "game/character/pawn/PawnCamera.h"
#include "game/character/pawn/PawnEvents.h"
#include "game/character/pawn/PawnHitIndicator.h"
#include "game/character/pawn/PawnInfo.h"
#include "game/character/pawn/PawnNetEventDispatcher.h"
#include "game/character/pawn/PawnShooting.h"
#include "game/character/pawn/PawnWeaponModels.h"
#include "game/character/weapons/HitBox.h"
#include "game/character/weapons/SoundManager.h"
#include "game/foundation/GameLayers.h"
#include "game/hud/InfoConsole.h"
#include "game/match/TeamScore.h"

namespace torvex {

using engine::net::Network;
using engine::net::PropertyArray;
using engine::net::PropertyValue;

namespace {

constexpr std::size_t kTakeDamageSize = 3;
constexpr std::size_t kTakeDamageWithOriginSize = 4;
constexpr std::size_t kKilledSize = 2;

// The array inside a shared payload, made once with its final size.
PropertyArray& PayloadArray(PropertyValue& payload, std::size_t size) {
    if (!payload.is<PropertyArray>()) payload = PropertyArray(size);
    return *payload.get_if<PropertyArray>();
}

bool FitsShort(int id) { return id >= std::numeric_limits<short>::min() && id <= std::numeric_limits<short>::max(); }

// The local player as a killer or attacker id of the 16-bit wire field; -1 when its id does not fit.
short LocalPlayerShortId() {
    const int self = Network::localPlayerId();
    return static_cast<short>(FitsShort(self) ? self : -1);
}

}  // namespace

// attach, detach -----------------------------------------------------------------------------------------

void PawnHealth::OnAttached() {
    if (_pawnSet) _pawnSet->Add(&gameObject());
    mDamageByMeWasMadeThisFrame = false;
    // Only the own pawn ever collects totals; clearing every body keeps a reused one from carrying any.
    mDamagesOnMeByOtherPlayers.clear();
    if (IsOwnPawn() && _localPawn) _localPawn->value = engine::Handle<engine::GameObject>(&gameObject());

    const int layer = IsOwnPawn() ? GameLayers::LocalPlayer : GameLayers::Enemies;
    for (auto* collider : GetComponentsInChildren<engine::Collider>(true))
        if (collider->gameObject().layer() != GameLayers::ExplosionHitReceivers) collider->gameObject().SetLayer(layer);

    (*sPlayersById)[View->ownerId] = engine::Handle<PawnHealth>(this);
    mRaiseEventOptions = {};
    mRaiseEventOptions.targetPlayers = {View->ownerId};

    m_DamageFromBots = 0.f;
    mKillerBot.Reset();
    mHeadshot = false;
    mLastDamageSentReliably = std::numeric_limits<int>::lowest();
    mLastMessageSentTime = std::numeric_limits<float>::lowest();
    mTotalDamageByMe = 0;
    mKillEventData.reset();
    mWasDead = false;
    mHasShield = false;
    BotHealth = kBotFullHealth;   // a new life must not start with the last one's health
    mIsAlive = true;
    mInvincible = true;

    mInfo = engine::Handle<PawnInfo>(GetComponent<PawnInfo>());
    mHitIndicator = engine::Handle<PawnHitIndicator>(GetComponent<PawnHitIndicator>());
    // The protection effect hides itself when the protection ends; every life shows it again.
    mInvincibilityEffect = engine::Handle<InvincibilityParticles>(GetComponentInChildren<InvincibilityParticles>(true));
    if (mInvincibilityEffect) mInvincibilityEffect->gameObject().SetActive(true);

    if (auto* dispatcher = GetComponent<PawnNetEventDispatcher>()) dispatcher->NetEvent.Add<&PawnHealth::OnNetEvent>(this);
}

void PawnHealth::OnBeforeFirstUpdate() {
    for (auto* box : GetComponentsInChildren<HitBox>(true)) box->Init(*this, IsOwnPawn());
    if (!IsOwnPawn() || View->isBot) return;
    if (PawnEvents* events = Events()) events->NotifyLocalPlayerSpawned(gameObject());
    if (_isLocalPawnAlive) _isLocalPawnAlive->SetValue(true);
}

void PawnHealth::OnDetached() {
    if (_pawnSet) _pawnSet->Remove(&gameObject());
    auto it = sPlayersById->find(View->ownerId);
    if (it != sPlayersById->end() && it->second.Is(this)) sPlayersById->erase(it);
    if (mKillEventData) {
        // Takes this death out of the room's cache, so that a later joiner does not see it.
        engine::net::RaiseEventOptions options;
        options.targetPlayers = {View->ownerId};
        options.caching = engine::net::EventCaching::RemoveFromRoomCache;
        options.reliable = true;
        Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Killed), *mKillEventData, options);
        mKillEventData.reset();
    }
    mInvincible = true;   // see mInvincible
    if (auto* dispatcher = GetComponent<PawnNetEventDispatcher>()) dispatcher->NetEvent.Remove<&PawnHealth::OnNetEvent>(this);
}

void PawnHealth::OnDestroy() {
    if (_pawnSet) _pawnSet->Remove(&gameObject());
}

// per frame ----------------------------------------------------------------------------------------------

void PawnHealth::Update() {
    if (!mInvincible) return;
    // Every client ends the protection at the same moment of the shared clock.
    const double spawnTime = mInfo ? mInfo->InstantiationTime : 0.0;
    if (Network::time() > spawnTime + kSpawnProtectionSeconds) mInvincible = false;
}

void PawnHealth::LateUpdate() {
    if (!View || IsOwnPawn()) return;
    if (mDamageByMeWasMadeThisFrame) {
        // Every pellet and shot of this frame in one message.
        SendTotal(DamageType::Bullet, std::nullopt);
        mDamageByMeWasMadeThisFrame = false;
    } else if (engine::Time::time() > mLastMessageSentTime + DelayBeforeSendingReliably &&
               mLastDamageSentReliably < mTotalDamageByMe) {
        SendTotal(DamageType::Bullet, std::nullopt);   // the resend goes reliably
    }
}

int PawnHealth::Health() const {
    int sum = 0;
    for (const auto& [attacker, total] : mDamagesOnMeByOtherPlayers) sum += total;
    return std::max(0, (mHasShield ? kMaxHealthWithShield : kMaxHealth) - sum);
}

// attacker side ------------------------------------------------------------------------------------------

bool PawnHealth::CanTakeDamage(Team shooterTeam) const {
    if (IsProtected() || !mIsAlive) return false;
    const PawnInfo* info = mInfo.get();
    return shooterTeam == Team::Unassigned || !info || shooterTeam != info->Team;
}

void PawnHealth::TakeDamage(int damage, int /*attackerId: the sender's id names the attacker*/, Team shooterTeam,
                            const engine::Vector3& hitPoint, const engine::Vector3& hitNormal, DamageType type,
                            std::optional<engine::Vector3> origin) {
    if (IsProtected() || !View) return;
    const bool ownGrenade = type == DamageType::GrenadeExplosion && IsOwnPawn();
    // The local player's own grenade is the one damage that ignores the team rule.
    if (!ownGrenade && !CanTakeDamage(shooterTeam)) return;
    damage = std::clamp(damage, 0, kMaxDamageTotal);
    if (mIsAlive)
        if (PawnEvents* events = Events()) events->NotifyPawnHitByLocal(transform(), hitPoint, hitNormal);
    if (ownGrenade) {
        OnTotalDamageMessageReceived(static_cast<std::uint8_t>(damage), LocalPlayerShortId(), type, false, std::nullopt);
        if (origin && mHitIndicator) mHitIndicator->OnHit(*origin);
        return;
    }
    if (IsOwnPawn()) return;
    (*sLastDamageTypesByLocalPlayer)[View->ownerId] = type;
    mTotalDamageByMe = std::min(kMaxDamageTotal, std::max(0, mTotalDamageByMe + damage));
    if (type == DamageType::Bullet) mDamageByMeWasMadeThisFrame = true;
    else SendTotal(type, origin);
}

void PawnHealth::SendTotal(DamageType type, std::optional<engine::Vector3> origin) {
    if (!mIsAlive) return;
    const int total = std::clamp(mTotalDamageByMe, 0, kMaxDamageTotal);
    if (total == 0 || total == mLastDamageSentReliably) return;

    const float now = engine::Time::time();
    const bool decisive = total >= kMaxHealth && (total == kMaxDamageTotal || mLastDamageSentReliably < kMaxHealth);
    const bool reliable = type != DamageType::Bullet || decisive || now > mLastMessageSentTime + DelayBeforeSendingReliably;
    if (reliable) mLastDamageSentReliably = total;
    mLastMessageSentTime = now;

    if (View->isBot) {
        BotHealth = kBotFullHealth - std::min(kBotFullHealth, total);
        if (total >= kBotFullHealth) OnKilledEventReceived(LocalPlayerShortId());
        return;
    }
    const bool withOrigin = type == DamageType::GrenadeExplosion;
    PropertyValue& payload = withOrigin ? *sTakeDamagePayloadWithOrigin : *sTakeDamagePayload;
    PropertyArray& data = PayloadArray(payload, withOrigin ? kTakeDamageWithOriginSize : kTakeDamageSize);
    data[0] = static_cast<std::int32_t>(View->viewID);
    data[1] = static_cast<std::uint8_t>(total);
    data[2] = static_cast<std::uint8_t>(type);
    if (withOrigin) data[3] = origin.value_or(engine::Vector3::zero);
    mRaiseEventOptions.reliable = reliable;
    Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::TakeDamage), payload, mRaiseEventOptions);
}

void PawnHealth::TakeDamageFromBot(int damage, const engine::Vector3& origin, engine::Transform* bot) {
    if (IsProtected()) return;
    mKillerBot = engine::Handle<engine::Transform>(bot);
    m_DamageFromBots += static_cast<float>(damage);
    // Clamped before it narrows to a total, so that a fatal sum never wraps round to a small one.
    const auto total = static_cast<std::uint8_t>(std::clamp(m_DamageFromBots, 0.f, static_cast<float>(kMaxDamageTotal)));
    OnTotalDamageMessageReceived(total, static_cast<short>(kBotsAttackerId), DamageType::Bullet, false, origin);
}

// victim side --------------------------------------------------------------------------------------------

std::optional<PawnHealth::TakeDamageMessage> PawnHealth::ReadTakeDamage(const PropertyArray& data) {
    if (data.size() != kTakeDamageSize && data.size() != kTakeDamageWithOriginSize) return std::nullopt;
    const auto* total = data[1].get_if<std::uint8_t>();
    const auto* type = data[2].get_if<std::uint8_t>();
    if (!total || *total > kMaxDamageTotal || !type || *type > static_cast<std::uint8_t>(DamageType::Melee))
        return std::nullopt;
    TakeDamageMessage message{*total, static_cast<DamageType>(*type), std::nullopt};
    const bool withOrigin = message.type == DamageType::GrenadeExplosion;
    if (data.size() != (withOrigin ? kTakeDamageWithOriginSize : kTakeDamageSize)) return std::nullopt;
    if (withOrigin) {
        const auto* origin = data[3].get_if<engine::Vector3>();
        if (!origin || !engine::Vector3::IsFinite(*origin)) return std::nullopt;
        message.origin = *origin;
    }
    return message;
}

std::optional<short> PawnHealth::ReadKilled(const PropertyArray& data) {
    if (data.size() != kKilledSize) return std::nullopt;
    const auto* killer = data[1].get_if<std::int16_t>();
    if (!killer) return std::nullopt;
    return *killer;
}

void PawnHealth::OnNetEvent(int senderId, NetEvent evt, const PropertyArray& data) {
    switch (evt) {
    case NetEvent::TakeDamage: {
        const auto message = ReadTakeDamage(data);
        if (!message) {
            ++*sMalformedEvents;
            return;
        }
        // Totals go to the victim's owner only; the sender's stamped id names the attacker.
        if (!IsOwnPawn() || !FitsShort(senderId) || !IsHostileAttacker(senderId)) {
            ++*sForeignEvents;
            return;
        }
        OnTotalDamageMessageReceived(message->total, static_cast<short>(senderId), message->type, true, message->origin);
        return;
    }
    case NetEvent::Killed: {
        const auto killerId = ReadKilled(data);
        if (!killerId) {
            ++*sMalformedEvents;
            return;
        }
        // Only the owner decides its pawn's death.
        if (senderId != View->ownerId) {
            ++*sForeignEvents;
            return;
        }
        OnKilledEventReceived(*killerId);
        return;
    }
    default:
        return;   // shots, throws and reloads are the shooting's
    }
}

void PawnHealth::OnTotalDamageMessageReceived(std::uint8_t total, short attackerId, DamageType type,
                                              bool showIndicatorFromAttackerPosition,
                                              std::optional<engine::Vector3> origin) {
    if (!mIsAlive) return;
    int& entry = mDamagesOnMeByOtherPlayers[attackerId];
    // Merged by maximum per attacker: a late or repeated total changes nothing.
    if (IsProtected() || total < entry) return;
    entry = total;

    if (origin && !showIndicatorFromAttackerPosition && mHitIndicator) mHitIndicator->OnHit(*origin);
    SoundManager::PlayHitAndGrunt(transform().position());
    if (PawnHealth* attacker = Find(attackerId)) {
        // The attacker's shot effects, even when its shot event did not arrive.
        if (type == DamageType::Bullet)
            if (auto* shooting = attacker->GetComponent<PawnShooting>()) shooting->OnHitscanShotMessage();
        if (showIndicatorFromAttackerPosition && mHitIndicator) mHitIndicator->OnHit(attacker->transform().position());
    }

    const int health = Health();
    if (health == 0 && !mWasDead) DecideDeath(attackerId, type);
    mWasDead = health == 0;
}

void PawnHealth::DecideDeath(short attackerId, DamageType type) {
    // Switching the shooting off also leaves the scope.
    if (auto* shooting = GetComponent<PawnShooting>()) shooting->Disable();
    else if (FPCamera* fpCamera = FPCamera::Main()) fpCamera->ResetFieldOfView();
    *sLastKillerOfLocalPlayer = attackerId;
    if (!View->isBot)
        if (PawnEvents* events = Events()) events->NotifyLocalPlayerKilledBy(attackerId);

    mKillEventData = PropertyArray{static_cast<std::int32_t>(View->viewID), static_cast<std::int16_t>(attackerId)};
    engine::net::RaiseEventOptions options;
    options.receivers = engine::net::EventReceivers::All;
    options.caching = engine::net::EventCaching::AddToRoomCache;
    options.reliable = true;
    Network::RaiseEvent(static_cast<std::uint8_t>(NetEvent::Killed), *mKillEventData, options);

    // Offline no event comes back: a bullet is a bot's, anything else the player's own grenade.
    if (Network::offlineMode())
        OnKilledEventReceived(type == DamageType::Bullet ? static_cast<short>(kBotsAttackerId) : LocalPlayerShortId());
}

// kill handling, every client ----------------------------------------------------------------------------

void PawnHealth::OnKilledEventReceived(short killerId) {
    // One death per life: a repeated or forged Killed must not pay the frag or feed the kill line twice.
    if (!mIsAlive) return;
    mIsAlive = false;
    if (IsOwnPawn() && !View->isBot && _isLocalPawnAlive) _isLocalPawnAlive->SetValue(false);

    const engine::Vector3 position = transform().position();
    if (engine::Camera* camera = engine::Camera::main())
        if ((camera->transform().position() - position).sqrMagnitude() < kDeathGruntDistance * kDeathGruntDistance)
            SoundManager::PlayDeathGrunt(position);

    const bool localKill = !IsOwnPawn() && Network::localPlayerId() == killerId;
    if (auto* models = GetComponent<PawnWeaponModels>()) models->OnKilled();
    AnnounceKill(killerId);

    if (PawnEvents* events = Events()) {
        if (localKill) {
            events->NotifyLocalPlayerDidKill(View->ownerId);
            if (mHeadshot) events->NotifyHeadshot();
        } else if (mTotalDamageByMe >= kCriticalAssistDamage) {
            events->NotifyKillAssist(true);
        } else if (mTotalDamageByMe >= kAssistDamage) {
            events->NotifyKillAssist(false);
        }
    }
    if (auto* animations = GetComponent<PawnAnimations>()) animations->PlayDeathAnimation();
    if (auto* camera = GetComponent<PawnCamera>()) camera->Detach();
}

void PawnHealth::AnnounceKill(short killerId) {
    if (Network::offlineMode()) {
        AnnounceOfflineKill(killerId);
        return;
    }
    // A player who has left is not announced; the frag and assist still count.
    const auto owner = Network::FindPlayer(View->ownerId);
    const auto killer = Network::FindPlayer(killerId);
    if (owner && killer)
        if (PawnEvents* events = Events()) events->NotifyAnyPlayerKilled(&*owner, &*killer);
}

void PawnHealth::AnnounceOfflineKill(short killerId) {
    // The hub's kill notification carries no player record for a bot, so the kill line is written here.
    const std::string bot(PawnInfo::BotNickname);
    const std::string victimColor(InfoConsole::TeamToColorString(Team::Beta, false));
    const std::string localColor(InfoConsole::TeamToColorString(Team::Alpha, true));
    const engine::net::Player local = Network::localPlayer();
    PawnEvents* events = Events();
    if (View->isBot) {
        InfoConsole::ShowKillInfoSingleplayer(bot, victimColor, local.nickname, localColor);
        if (events) events->NotifyAnyPlayerKilled(nullptr, &local);
    } else if (killerId == local.id) {
        FollowKiller::SetKillerBot(nullptr);
        InfoConsole::ShowKillInfoSingleplayer(local.nickname, localColor, bot, localColor);
        if (events) events->NotifyAnyPlayerKilled(&local, &local);
    } else {
        TeamScore::IncreaseBotScore();
        FollowKiller::SetKillerBot(mKillerBot.get());
        InfoConsole::ShowKillInfoSingleplayer(local.nickname, localColor, bot, victimColor);
        if (events) events->NotifyAnyPlayerKilled(&local, nullptr);
    }
}

// statics ------------------------------------------------------------------------------------------------

bool PawnHealth::IsHostileAttacker(int senderId) const {
    // Damage comes only from a living pawn of the other side; a member without one, or a team mate,
    // could otherwise kill any pawn with a single total. The sides are the players' current teams:
    // a pawn's own record of its team is taken once, at its attach.
    const PawnHealth* attacker = Find(senderId);
    if (!attacker || !attacker->mIsAlive) return false;
    const torvex::Team mine = PawnInfo::GetLocalPlayerTeam();
    if (mine == torvex::Team::Unassigned) return true;
    const auto sender = engine::net::Network::FindPlayer(senderId);
    const torvex::Team theirs = PawnInfo::GetTeam(sender ? &*sender : nullptr);
    return theirs != torvex::Team::Unassigned && theirs != mine;
}

PawnHealth* PawnHealth::Find(int ownerId) {
    auto it = sPlayersById->find(ownerId);
    return it == sPlayersById->end() ? nullptr : it->second.get();
}

PawnHealth::DamageType PawnHealth::GetLastDamageType(int victimId) {
    auto it = sLastDamageTypesByLocalPlayer->find(victimId);
    return it == sLastDamageTypesByLocalPlayer->end() ? DamageType::Bullet : it->second;
}

}  // namespace torvex

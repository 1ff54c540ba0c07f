/*
 * Registers the weapon's fields under their member names and adds no behaviour. GunShopPanel looks
 * items up by id and reads them; its GetGun overwrites state with the stored ownership, whatever
 * was set here.
 */
#include "shell/GunsItem.h"

#include "engine/core/ComponentRegistry.h"

SW_REGISTER_COMPONENT(GunsItem, engine::Field("id", &GunsItem::id), engine::Field("name", &GunsItem::name),
                      engine::Field("nameCh", &GunsItem::nameCh), engine::Field("price", &GunsItem::price),
                      engine::Field("state", &GunsItem::state), engine::Field("Damage", &GunsItem::Damage),
                      engine::Field("Accuracy", &GunsItem::Accuracy),
                      engine::Field("FireRate", &GunsItem::FireRate),
                      engine::Field("Portablity", &GunsItem::Portablity),
                      engine::Field("Bullets", &GunsItem::Bullets));

// The physics layer: 2D colliders, point queries and trigger contacts (Box2D, no simulation).
#pragma once

#include "engine/physics/box_collider_2d.h"      // BoxCollider2D: a turned, scaled rectangle
#include "engine/physics/circle_collider_2d.h"   // CircleCollider2D: a circle
#include "engine/physics/collider_2d.h"          // Collider2D: trigger flag, offset, owner, OverlapPoint
#include "engine/physics/collider_shape.h"       // ColliderShape: an outline as circles and convex pieces
#include "engine/physics/convex_split.h"         // ConvexSplit: cutting outlines into convex pieces
#include "engine/physics/physics_2d.h"           // Physics2D: the run's world, OverlapPointAll, contacts
#include "engine/physics/polygon_collider_2d.h"  // PolygonCollider2D: an outline of points, concave too

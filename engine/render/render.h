// The drawing module at a glance: include this for everything a game draws with.
//
//   Renderer, SpriteRenderer, SpriteMask, ParticleEmitter   what is drawn (components)
//   Sprite, SpriteLibrary, TextureAtlas, Image, Texture      pictures and their textures
//   Material, Shader                                         named shader parameters and the built-in shaders
//   Camera, RenderTexture                                    views, viewports, render targets
//   SortingLayers                                            the drawing layers of the project
//   RenderSystem, FrameBuilder                               the frame: collect, sort, batch, draw
//   RenderBackend, NullRenderBackend, GlRenderBackend        the device, swappable for a recording one
//   Graphics                                                 what the device can do (shader level)
#pragma once

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/render_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

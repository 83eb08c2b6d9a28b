// The UI module: canvases, rectangles, layout, images, rich text, widgets and the event system (table of contents).
#pragma once

#include "engine/ui/aspect_ratio_fitter.h"                  // AspectRatioFitter: one side follows the other
#include "engine/ui/button.h"                               // Button: click event, programmatic Click()
#include "engine/ui/canvas.h"                               // Canvas: overlay, camera or world space; order
#include "engine/ui/canvas_group.h"                         // CanvasGroup: alpha, interactable, raycasts
#include "engine/ui/canvas_scaler.h"                        // CanvasScaler: reference-resolution scaling
#include "engine/ui/content_size_fitter.h"                  // ContentSizeFitter: size from content
#include "engine/ui/event_handlers.h"                       // IPointer…Handler, IDragHandler, … interfaces
#include "engine/ui/event_system.h"                         // EventSystem: pointer events and selection
#include "engine/ui/execute_events.h"                       // ExecuteEvents: calling handlers on objects
#include "engine/ui/font.h"                                 // Font: an authored font asset
#include "engine/ui/font_face.h"                            // FontFace: glyph metrics and the glyph atlas
#include "engine/ui/font_library.h"                         // FontLibrary: faces by file and size
#include "engine/ui/graphic.h"                              // Graphic: colour, material, raycast target
#include "engine/ui/grid_layout_group.h"                    // GridLayoutGroup: cells in rows or columns
#include "engine/ui/horizontal_layout_group.h"              // HorizontalLayoutGroup
#include "engine/ui/horizontal_or_vertical_layout_group.h"  // the row/column layout base
#include "engine/ui/image_mesh.h"                           // ImageMesh: simple, sliced, tiled, filled quads
#include "engine/ui/input_field.h"                          // InputField: caret, selection, clipboard
#include "engine/ui/layout_element.h"                       // ILayoutElement, LayoutElement, LayoutUtility
#include "engine/ui/layout_group.h"                         // LayoutGroup: padding, alignment, placing
#include "engine/ui/layout_rebuilder.h"                     // LayoutRebuilder: one layout pass
#include "engine/ui/pointer_event_data.h"                   // PointerEventData
#include "engine/ui/rect_mask_2d.h"                         // RectMask2D: clipping to a rectangle
#include "engine/ui/rect_transform.h"                       // RectTransform: anchors, pivot, size
#include "engine/ui/rich_text.h"                            // RichTextParser: tags, sprites, line breaks
#include "engine/ui/scroll_rect.h"                          // ScrollRect: scroll views
#include "engine/ui/scrollbar.h"                            // Scrollbar: value and handle size
#include "engine/ui/selectable.h"                           // Selectable: states, transitions, navigation
#include "engine/ui/slider.h"                               // Slider
#include "engine/ui/slider_direction.h"                     // SliderDirection: slider and scroll bar axes
#include "engine/ui/text.h"                                 // Text: the rich-text label
#include "engine/ui/text_layout.h"                          // TextLayout: lines, wrapping, alignment
#include "engine/ui/toggle.h"                               // Toggle
#include "engine/ui/toggle_group.h"                         // ToggleGroup
#include "engine/ui/ui_call.h"                              // UiCall: an authored call of a widget event
#include "engine/ui/ui_camera_bridge.h"                     // UiCameraBridge: cameras as the UI sees them
#include "engine/ui/ui_draw_list.h"                         // UiDrawList: what the drawing module draws
#include "engine/ui/ui_event.h"                             // UiEvent: authored calls and listeners
#include "engine/ui/ui_geometry.h"                          // TextAnchor, RectOffset, UiMath
#include "engine/ui/ui_image.h"                             // UiImage: the UI picture
#include "engine/ui/ui_mesh_contributor.h"                  // IUiMeshContributor: extra quads (carets)
#include "engine/ui/ui_raycaster.h"                         // UiRaycaster: graphics under a screen point
#include "engine/ui/ui_system.h"                            // UiSystem: layout rebuilds and the draw list
#include "engine/ui/vertical_layout_group.h"                // VerticalLayoutGroup

// The DXF file of a drawing: ASCII, release 12 entities, drawing millimetres.
#pragma once

#include <string>

#include "preview/drawing.h"
#include "preview/linetypes.h"
#include "preview/preview_files.h"

// The whole file: the header with the extents, limits, $LTSCALE and millimetre units;
// the LTYPE, LAYER and STYLE tables; the entities; EOF. Names are upper case, as the
// CAD program keeps them; texts are written in the ANSI_1252 code page. Written to the
// sink in parts as it is made.
void writeDxf(ByteSink& sink, const Drawing& drawing);

// The whole file as one text.
std::string dxfText(const Drawing& drawing);

// The box of the shapes' boxes that the header gives as the extents; 0,0 without shapes.
Box dxfExtents(const std::vector<Shape>& shapes);

// The file up to its entities, for a drawing whose shapes, written after it, have the
// extents given.
std::string dxfStart(const Drawing& drawing, const Box& extents);

// The end of the file after the entities.
std::string dxfEnd();

// The group codes of one entity: LINE, POLYLINE with its VERTEX entries and SEQEND,
// CIRCLE or TEXT, with the layer and, unless BYLAYER, the line type.
std::string dxfEntity(const Shape& shape);

// The LTYPE table entry of a line type: its dash pattern before $LTSCALE.
std::string dxfLinetypeEntry(const LinetypeDef& linetype);

// The LAYER table entry of a layer: colour and line type.
std::string dxfLayerEntry(const Layer& layer);

// The STYLE table entry of a text style: fonts, height, width factor, angle, flags.
std::string dxfStyleEntry(const TextStyle& style);

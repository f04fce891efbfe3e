#!/usr/bin/env python3
"""Writes label-stocks.json: the program's own sheet first, then the rectangular address,
mailing and shipping sheets on Letter and A4 paper from the glabels template data.

Usage: make_label_stocks.py TEMPLATE.xml... > label-stocks.json

Give it the glabels "templates" files to draw from (the US and ISO files of the sheets wanted).
Sheets are named by what they are: their kind, how many labels a sheet holds and, on A4, the
paper; a name two sheets would share also gets the label size. The glabels data names makers
and part numbers; neither is copied. Every measure is written in inches.
"""

import json
import re
import sys
import xml.etree.ElementTree as ElementTree

POINTS_PER_INCH = 72.0
UNITS = {"in": 1.0, "mm": 1 / 25.4, "cm": 1 / 2.54, "pt": 1 / POINTS_PER_INCH, "": 1 / POINTS_PER_INCH}
PAPERS = {"US-Letter": "Letter", "A4": "A4"}
KINDS = ["Return Address", "Mini Address", "Address", "Mailing", "Shipping"]

# The sheet the label window was designed on: two columns of ten 4 x 1 in labels.
DESIGN_STOCK = {
    "name": "Address 20 per Sheet",
    "paper": "Letter",
    "across": 2,
    "down": 10,
    "labelWidth": 4.0,
    "labelHeight": 1.0,
    "pitchAcross": 4.19,
    "pitchDown": 1.0,
    "left": 0.16,
    "top": 0.5,
    "addressLeft": 0.25,
    "addressTop": 0.0,
    "addressWidth": 3.75,
    "addressHeight": 1.0,
}


def inches(text):
    match = re.fullmatch(r"\s*([0-9.]+)\s*([a-z]*)\s*", text)
    return float(match.group(1)) * UNITS[match.group(2)]


def kind_of(description):
    for kind in KINDS:
        if description.lower().startswith(kind.lower()):
            return kind
    return None


def sheets_of(path):
    for template in ElementTree.parse(path).getroot().iter("Template"):
        paper = PAPERS.get(template.get("size"))
        categories = {meta.get("category") for meta in template.iter("Meta")}
        label = template.find("Label-rectangle")
        kind = kind_of(template.get("_description", ""))
        if template.get("equiv") or not paper or "mail" not in categories or label is None or not kind:
            continue
        layouts = label.findall("Layout")
        if len(layouts) != 1:
            continue
        layout = layouts[0]
        margin_element = label.find("Markup-margin")
        margin = inches(margin_element.get("size")) if margin_element is not None else 0.0
        width = inches(label.get("width"))
        height = inches(label.get("height"))
        across = int(layout.get("nx"))
        down = int(layout.get("ny"))
        pitch_across = inches(layout.get("dx")) if across > 1 else width
        pitch_down = inches(layout.get("dy")) if down > 1 else height
        # A label never reaches into its neighbour's cell: a size given a hair larger than the
        # pitch is the pitch.
        width = min(width, pitch_across)
        height = min(height, pitch_down)
        yield {
            "kind": kind,
            "paper": paper,
            "across": across,
            "down": down,
            "labelWidth": width,
            "labelHeight": height,
            "pitchAcross": pitch_across,
            "pitchDown": pitch_down,
            "left": inches(layout.get("x0")),
            "top": inches(layout.get("y0")),
            "addressLeft": margin,
            "addressTop": 0.0,
            "addressWidth": width - 2 * margin,
            "addressHeight": height,
        }


def base_name(sheet):
    name = "%s %d per Sheet" % (sheet["kind"], sheet["across"] * sheet["down"])
    return name + " A4" if sheet["paper"] == "A4" else name


def geometry(sheet):
    return tuple(round(sheet[key], 2) for key in ("labelWidth", "labelHeight", "across", "down")) + (
        sheet["paper"],
    )


def main(paths):
    sheets = []
    seen = {geometry(DESIGN_STOCK)}
    for path in paths:
        for sheet in sheets_of(path):
            if geometry(sheet) not in seen:
                seen.add(geometry(sheet))
                sheets.append(sheet)
    counts = {}
    for sheet in sheets:
        counts[base_name(sheet)] = counts.get(base_name(sheet), 0) + 1
    stocks = [DESIGN_STOCK]
    for sheet in sheets:
        name = base_name(sheet)
        if counts[name] > 1 or name == DESIGN_STOCK["name"]:
            name += " (%g x %g in)" % (round(sheet["labelWidth"], 2), round(sheet["labelHeight"], 2))
        stock = {"name": name}
        for key, value in sheet.items():
            if key != "kind":
                stock[key] = round(value, 4) if isinstance(value, float) else value
        stocks.append(stock)
    stocks[1:] = sorted(stocks[1:], key=lambda stock: (stock["paper"] != "Letter", stock["name"]))
    json.dump({"stocks": stocks}, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main(sys.argv[1:])

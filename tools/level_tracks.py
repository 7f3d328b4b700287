# Writes the three level places' track files (data/tracks/city.json, desert.json, forest.json):
# their centre lines from a closed curve, gates, finish, coins and props. Run from the repository root.
import json, math

def curve_points(fn, n, width):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x, z = fn(t)
        pts.append([x, z])
    # curvature speed from neighbours
    out = []
    L = 0
    for i in range(n):
        a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
        d1 = (b[0] - a[0], b[1] - a[1]); d2 = (c[0] - b[0], c[1] - b[1])
        l1 = math.hypot(*d1); l2 = math.hypot(*d2)
        L += l2
        ang = abs(math.atan2(d1[0] * d2[1] - d1[1] * d2[0], d1[0] * d2[0] + d1[1] * d2[1]))
        R = ((l1 + l2) / 2) / ang if ang > 1e-4 else 1e6
        v = max(45, min(110, math.sqrt(6.5 * R) * 3.6))
        out.append({"x": round(b[0], 2), "z": round(b[1], 2), "y": 0.0, "width": width, "bank": 0, "speed": round(v)})
    return out, L

def rounded_rect(w, h, r):
    # parametrised by angle through a superellipse-like rounded rectangle
    def fn(t):
        c, s = math.cos(t), math.sin(t)
        p = 8.0
        x = math.copysign(abs(c) ** (2 / p), c) * w / 2
        z = math.copysign(abs(s) ** (2 / p), s) * h / 2
        return x, z
    return fn

def level(name, fn, n, width, ground, scenery, props, minutes, reward, stars, coins_every, sky):
    pts, L = curve_points(fn, n, width)
    finish = round(L * 0.96, 1)
    gates = [round(L * f, 1) for f in (0.22, 0.45, 0.68, 0.8, 0.9)]
    coins = []
    d = 40
    k = 0
    while d < finish - 60:
        coins.append({"from": round(d, 1), "to": round(d + 24, 1), "spacing": 8, "lateral": [0, 2, -2][k % 3]})
        d += coins_every
        k += 1
    data = {"scenery": scenery, "name": name, "loop": True, "ground": ground, "countdownMinutes": minutes,
            "fixedReward": reward, "stars": stars, "width": width, "spawn": 8.0, "finish": finish, "gates": gates,
            "skyScroll": sky, "points": pts, "objects": props(L), "coins": coins}
    return data, L

city_scenery = {"seed": 91, "sky": {"sunElevation": 38, "sunAzimuth": 215, "sun": [255, 236, 206], "sunIntensity": 1.1,
    "ambient": [140, 146, 160], "top": [70, 118, 190], "horizon": [214, 220, 228], "fog": [206, 210, 218], "fogStart": 120, "clouds": 0.3},
    "horizon": [{"shape": "city", "color": [120, 128, 142], "height": 9}, {"shape": "city", "color": [150, 156, 168], "height": 5}],
    "foliage": [80, 130, 60],
    "facades": [[210, 206, 198], [180, 120, 96], [226, 216, 190], [150, 160, 172], [200, 180, 150], [96, 104, 120]],
    "rows": [{"kind": "building", "from": 10, "to": 470, "side": "left", "setback": 3},
             {"kind": "building", "from": 430, "to": 900, "side": "right", "setback": 3},
             {"kind": "building", "from": 150, "to": 260, "side": "right", "setback": 3},
             {"kind": "light_pole", "from": 0, "to": 900, "side": "both", "setback": 0.2, "spacing": 40},
             {"kind": "billboard", "at": 120, "side": "right", "setback": 1.5}],
    "scatter": [{"kind": "building", "density": 0.1, "near": 25, "far": 80}, {"kind": "bush", "density": 0.3, "near": 2, "far": 20, "minScale": 0.5, "maxScale": 0.8}]}
desert_scenery = {"seed": 93, "sky": {"sunElevation": 58, "sunAzimuth": 240, "sun": [255, 240, 214], "sunIntensity": 1.25,
    "ambient": [156, 148, 150], "top": [80, 140, 210], "horizon": [244, 226, 196], "fog": [238, 222, 192], "fogStart": 150, "clouds": 0.1},
    "horizon": [{"shape": "dunes", "color": [214, 172, 120], "height": 5}, {"shape": "mountains", "color": [190, 140, 100], "height": 3}],
    "foliage": [110, 132, 66],
    "rows": [{"kind": "grandstand", "at": 30, "side": "left", "setback": 3}, {"kind": "marshal_post", "from": 200, "to": 1600, "side": "left", "setback": 2, "spacing": 350}],
    "scatter": [{"kind": "dune", "density": 0.35, "near": 8, "far": 150}, {"kind": "rock", "density": 0.35, "near": 3, "far": 70, "minScale": 0.6, "maxScale": 2.0},
                {"kind": "cactus", "density": 0.2, "near": 3, "far": 50}]}
forest_scenery = {"seed": 97, "sky": {"sunElevation": 44, "sunAzimuth": 190, "sun": [255, 244, 220], "sunIntensity": 1.1,
    "ambient": [118, 140, 160], "top": [62, 120, 196], "horizon": [190, 214, 226], "fog": [190, 208, 214], "fogStart": 110, "clouds": 0.4},
    "horizon": [{"shape": "hills", "color": [60, 96, 70], "height": 7}, {"shape": "hills", "color": [48, 84, 56], "height": 3.5}],
    "foliage": [56, 112, 48],
    "rows": [{"kind": "marshal_post", "from": 150, "to": 1100, "side": "right", "setback": 2, "spacing": 300}],
    "scatter": [{"kind": "pine", "density": 1.1, "near": 4, "far": 60}, {"kind": "tree", "density": 0.5, "near": 4, "far": 50},
                {"kind": "bush", "density": 0.8, "near": 2, "far": 30}, {"kind": "rock", "density": 0.2, "near": 3, "far": 50}]}

def props_at(spinner, launcher, sound):
    def f(L):
        return [{"kind": "spinner", "at": round(L * spinner, 1), "lateral": 14},
                {"kind": "spinner", "at": round(L * (spinner + 0.3), 1), "lateral": -14},
                {"kind": "launcher", "at": round(L * launcher, 1), "lateral": -5.2},
                {"kind": "sound_zone", "at": round(L * sound, 1)},
                {"kind": "crash_box", "at": round(L * 0.6, 1), "lateral": 3.5}]
    return f

out = {}
out["city"] = level(["Город", "City Block"], rounded_rect(300, 200, 30), 56, 13, "asphalt_lot", city_scenery,
                    props_at(0.1, 0.03, 0.27), 3, 1500, [1200, 3600, 8000], 110, 0.01)
out["desert"] = level(["Пустыня", "Desert Dunes"], lambda t: ((250 + 80 * math.sin(3 * t)) * math.cos(t), (210 + 80 * math.sin(3 * t)) * math.sin(t)),
                      72, 14, "sand", desert_scenery, props_at(0.15, 0.2, 0.03), 4, 2000, [2500, 8000, 18000], 140, 0.012)
out["forest"] = level(["Лес", "Forest Road"], lambda t: ((190 + 30 * math.sin(3 * t)) * math.cos(t), (190 + 30 * math.sin(3 * t)) * math.sin(t)),
                      64, 13, "grass", forest_scenery, props_at(0.12, 0.4, 0.04), 4, 1800, [1800, 5500, 12500], 120, 0.008)
for k, (d, L) in out.items():
    json.dump(d, open(f"data/tracks/{k}.json", "w"), ensure_ascii=False, indent=1)
    print(k, round(L), d["finish"], min(p["speed"] for p in d["points"]))

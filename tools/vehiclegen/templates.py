#!/usr/bin/env python3
# Writes the race vehicles' templates into content/Prefabs/Vehicles: python3 tools/vehiclegen/templates.py content/Prefabs/Vehicles
# (by hand, after a change of the tuning below; the models come from vehicle_model_generator at build time).
import json, sys
# The six race vehicles: 1-3 motorbikes, 4-6 cars.
VEHICLES = {
    2000001: dict(kind="bike", wheel=0.33, base=1.45),
    2000002: dict(kind="bike", wheel=0.34, base=1.5),
    2000003: dict(kind="bike", wheel=0.35, base=1.55, pedals=True),
    2000004: dict(kind="car", wheel=0.36, base=2.6),
    2000005: dict(kind="car", wheel=0.37, base=2.7),
    2000006: dict(kind="car", wheel=0.38, base=2.8),
}
ORDER = ["FR", "FL", "RR", "RL"]

def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def comp(t, **fields):
    c = {"type": t}
    if fields: c["fields"] = fields
    return c

ROLE = "lean_group/lean_group_1/role_root/role"
MODEL = "lean_group/lean_group_1/"
# The model's tagged nodes (tools/vehiclegen/Vehicles.cpp), which the dressing shows by star grade and paints.
TAGGED = {
    "bike": ["paint[u1,color]", "exhaust[u1,replace]", "exhaust_twin[u2,replace]", "wings[u2,color]",
             "exhaust_race[u3]", "fin[u3,color]"],
    "car": ["paint[u1,color]", "spoiler[u1,replace]", "spoiler_wing[u2,replace,color]", "skirts[u2,color]",
            "spoiler_race[u3,color]", "scoop[u3,color]", "splitter[u3]"],
}
# The rider's nodes in the suit its outfit paints.
SUIT = ["rider_body", "hand_L", "hand_R", "foot_L", "foot_R"]

def car_part(name):
    """The part the dressing reads from a node name: the highest of the grades u1-u3 (1 without one), the paint
    bit 1 for "color" and the replace bit 2 for "replace"."""
    tags = name[name.index("[") + 1:name.index("]")].lower().split(",")
    grade = max([int(t[1]) for t in tags if t in ("u1", "u2", "u3")] or [1])
    prop = (1 if "color" in tags else 0) | (2 if "replace" in tags else 0)
    return {"carPartGrade": grade, "carPartProperty": prop, "meshRenderer": {"path": MODEL + name}}
IK_TARGETS = ["handleL", "handleR", "seat", "pedalL", "pedalR", "lookAt"]

def rider(position, suffix, bike):
    """The rider under role_root; on a bike with its animator, its full-body solver and the targets it is
    pulled toward (the poses come from SO_CarAndRoleIKConfig)."""
    role = dict(obj("role", transform={"position": position}), model="Models/Vehicles/rider" + suffix)
    if not bike:
        return [role]
    def effector(bone, target):
        return {"bone": {"path": ROLE + "/" + bone}, "target": {"path": "lean_group/lean_group_1/role_root/" + target}}
    role["components"] = [
        comp("engine.Animator", runtimeAnimatorController={"asset": "Anim/rider"}),
        comp("engine.FullBodyIK", solver={
            "bodyEffector": effector("rider_body", "seat"),
            "leftHandEffector": effector("hand_L", "handleL"), "rightHandEffector": effector("hand_R", "handleR"),
            "leftFootEffector": effector("foot_L", "pedalL"), "rightFootEffector": effector("foot_R", "pedalR")}),
    ]
    return [role] + [obj(t) for t in IK_TARGETS]

def vehicle(car_id, spec, high):
    bike = spec["kind"] == "bike"
    pedals = spec.get("pedals", False)
    skid_wheels = ["RR"] if bike else ["RR", "RL"]
    r = spec["wheel"]; half = spec["base"] / 2
    travel = 0.3
    wheel_y = r + 0.15 + 0.1  # suspension top: the ground 0.1 below the root at rest
    wheels = []
    for i, w in enumerate(ORDER):
        x = 0.0 if bike else (0.8 if w[1] == "R" else -0.8)
        z = half if w[0] == "F" else -half
        wheels.append(obj(w, [comp("engine.WheelCollider", radius=r, suspensionDistance=travel,
            suspensionSpring={"spring": 150000, "damper": 15000, "targetPosition": 0.5}, mass=20,
            forwardFriction={"extremumSlip": 0.4, "extremumValue": 1.0, "asymptoteSlip": 0.8, "asymptoteValue": 0.6, "stiffness": 1.0},
            sidewaysFriction={"extremumSlip": 0.25, "extremumValue": 1.0, "asymptoteSlip": 0.6, "asymptoteValue": 0.8, "stiffness": 2.0})],
            transform={"position": [x, wheel_y, z]}))
    if bike:
        body = dict(center=[0, 0.85, 0], size=[0.5, 0.6, spec["base"] + 0.4])
        hit = dict(center=[0, 0.8, 0], size=[1.2, 1.2, spec["base"] + 0.6])
    else:
        body = dict(center=[0, 0.85, 0], size=[1.7, 0.6, spec["base"] + 1.2])
        hit = dict(center=[0, 0.85, 0], size=[1.9, 1.2, spec["base"] + 1.4])
    suffix = "_high" if high else ""
    pedal_animator = [comp("engine.Animator", runtimeAnimatorController={"asset": "Anim/moto_pedal"})] if pedals else None
    role = [0, 1.0, -0.3] if bike else [-0.4, 0.45, -0.15]
    root = obj("car_%d%s" % (car_id, suffix),
        [comp("engine.Rigidbody", mass=4000, drag=0.0, angularDrag=0.5, maxAngularVelocity=7),
         comp("CarForSelect", CarID=car_id, Shield={"path": "Shield"}, hitFire={"path": "hitFire"}, hitSparks={"path": "hitSparks"},
              speedLines={"path": "speedLines"}, NosRoot={"path": "NosRoot"}),
         comp("BikeControl",
              speedCurve=[[0, 0.45, 0, 0.5], [0.5, 0.7, 0.4, 0.4], [1, 0.85, 0.2, 0]],
              hit_between_boxCollider={"ref": "hitBox"}, capsuleCollider={"ref": "capsule"},
              wheelColliders=[{"path": "solid_group/Wheel Colliders/" + w} for w in ORDER],
              wheelTransfroms=[{"path": "lean_group/lean_group_1/wheel_" + w} for w in ORDER],
              COM={"path": "COM"},
              engineClipHigh={"asset": "Sound/SoundEffect/engine"},
              antiRollVertical=8000 if not bike else 6000,
              antiRollForceFrontHorizontal=0, antiRollForceRearHorizontal=0),
         comp("MonoCarCollider"),
         # Tyre marks under the rear wheels: a bike's one root on its centre line follows the rear right
         # collider, a car's two follow the rear colliders.
         comp("CarPaintAndUpgrade",
              CarPartList=[car_part(name) for name in TAGGED[spec["kind"]]],
              RoleSkinnedMeshRendererArray=[{"path": ROLE + "/" + node} for node in SUIT],
              skidMarkWheelArray=[{"path": "solid_group/Wheel Colliders/" + w} for w in skid_wheels],
              skidMarkRoots=[{"path": "skid_marks/skid_" + w} for w in skid_wheels]),
         # The visible wheels follow the front right and rear right colliders (a car's hold both wheels of
         # their axle); the bike leans its body with the wheels and the rider, a car keeps its body level.
         comp("MonoMotorGestureController", **({"body": {"path": "lean_group/lean_group_1"}} if bike else {}),
              tr_front={"path": MODEL + "wheel_FR"}, tr_rear={"path": MODEL + "wheel_RR"},
              w_front={"path": "solid_group/Wheel Colliders/FR"}, w_rear={"path": "solid_group/Wheel Colliders/RR"})] + ([
         # The rider's pose follows the bike's speed and ground contact; its targets stand under role_root.
         comp("MonoRoleController", animator={"path": ROLE}, bodyIK={"path": ROLE},
              **{t: {"path": "lean_group/lean_group_1/role_root/" + t} for t in IK_TARGETS},
              **({"extraHandler": {"ref": "pedals"}} if pedals else {}))]
         if bike else []) + ([
         dict(comp("Moto5PedalAnimatiorController", animator={"path": "lean_group/lean_group_1"}), id="pedals")]
         if pedals else []),
        [obj("COM", transform={"position": [0, 0.05, 0]}),
         obj("solid_group", children=[
             obj("car_collider", [comp("engine.BoxCollider", **body),
                                  dict(comp("engine.CapsuleCollider", center=[0, 0.85, 0], radius=0.3, height=spec["base"] + 0.4, direction=2), id="capsule")],
                 layer="carbody", tag="Car"),
             obj("Wheel Colliders", children=wheels, layer="Wheel"),
             obj("hit_between_car", [dict(comp("engine.BoxCollider", isTrigger=True, **hit), id="hitBox")], layer="HitBetweenCar",
                 tag="CarCollider"),
         ]),
         obj("lean_group", children=[dict(obj("lean_group_1", pedal_animator, children=[
             obj("role_root", children=rider(role, suffix, bike))]),
             model="Models/Vehicles/car_%d%s" % (car_id, suffix))]),
         obj("Shield", [comp("engine.SphereCollider", isTrigger=True, center=[0, 0.8, 0.3], radius=1.6 if bike else 2.2),
                        comp("MonoPlayerShield")], active=False),
         obj("skid_marks", children=[obj("skid_" + w, transform={"position": [
             0.0 if bike else (0.8 if w[1] == "R" else -0.8), 0, -half]}) for w in skid_wheels]),
         obj("hitFire", active=False),
         obj("hitSparks", active=False),
         # Wind streaks around the camera; the effect manager gives the player's its count by device tier,
         # so opponents' (count 0) draw nothing.
         obj("speedLines", [
             comp("engine.ParticleSystem",
                  main={"loop": True, "startLifetime": 0.6, "startSpeed": 80, "simulationSpace": 1, "playOnAwake": False},
                  shape={"shapeType": 5, "rotation": [0, 180, 0]}),
             comp("engine.ParticleSystemRenderer", renderMode=1, lengthScale=2, material="Materials/SpeedLines"),
             comp("SpeedLines", LinesCount=0, LinesSize=0.05)], active=False),
         obj("NosRoot", children=[obj("nos_0", transform={"position": [0.15, 0.6, -half - 0.3]}),
                                  obj("nos_1", transform={"position": [-0.15, 0.6, -half - 0.3]})]),
        ], layer="carRoot", tag="CarRoot")
    return root

out = sys.argv[1]
for car_id, spec in VEHICLES.items():
    for high in (False, True):
        name = "car_%d%s" % (car_id, "_high" if high else "")
        with open("%s/%s.json" % (out, name), "w") as f:
            json.dump(vehicle(car_id, spec, high), f, indent=1, ensure_ascii=False)
            f.write("\n")

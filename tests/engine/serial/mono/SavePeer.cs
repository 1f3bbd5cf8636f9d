// A real .NET binary formatter for the interop tests, run under Mono.
//   SavePeer write FILE      reads name=value lines on stdin into a GameData and serialises it
//   SavePeer read FILE       deserialises FILE and prints every GameData member as name=value
//   SavePeer write-shapes FILE   serialises a Shapes record that uses the rarer records
//   SavePeer write-coaster FILE  as write, for a CoasterSaveData (a builder slot file)
//   SavePeer read-coaster FILE   as read, for a CoasterSaveData
// Values: ints as digits, bools true/false, dates ticks:kind, strings raw, lists and
// arrays comma-separated, grids RxC:cells separated by spaces and joined by ';', lists of
// float arrays as comma-separated floats joined by ';', null for none.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable]
public class GameData {
    public int gameDataRevision;
    public bool musicDisabled;
    public bool soundDisabled;
    public bool vibrationDisabled;
    public int playerLevelCounter;
    public int hintsUsed;
    public int hintsAvailable;
    public bool reviewScreenShown;
    public DateTime lastTimeReviewRequested;
    public int playerCoins;
    public bool mediumLevelsUnlocked;
    public bool hardLevelsUnlocked;
    public bool[] mediumLevelsUnlockedArray;
    public bool[] hardLevelsUnlockedArray;
    public int piratesBayAvailableDifficulties;
    public List<int[,]> difficultyUnlockMessageShown;
    public List<int> worldUnlockMessageShown;
    public List<int[,]> lastDifficultyPlayed;
    public List<int[,]> seaSideLevelStars;
    public List<int[,]> piratesBayLevelStars;
    public int creatorsPlaceTotalStars;
    public List<string> unlockedCoasterCars;
    public List<int> coasterCarCounts;
    public string lastCarUsed;
    public List<string> unlockedTracks;
    public string lastTrackUsed;
    public int adsWatched;
    public int coinsSpent;
    public bool superUser;
    public int ticketsUsed;
    public int totalTicketsEarned;
    public int playerTickets;
    public int builderSaveSlotsAvailable;
    public string coasterCompleteCamType;
    public List<int> passedBuilderAchievements;
    public List<int> passedPuzzleAchievements;
    public int progressTo5Levels;
    public int countdownTo5LevelsAchievement;
    public DateTime[] last3PlayTimes;
    public int countdownTolast3PlayTimes;
    public DateTime lastTimePlayed;
    public bool autoSwipeSaved;
    public bool autoSwipeEnabled;
}

[Serializable]
public class CoasterSaveData {
    public int worldNumber;
    public DateTime saveTime;
    public string builderState;
    public string coasterType;
    public string trackType;
    public float[] depotPosition;
    public float[] depotRotation;
    public float[] completeLoopPos;
    public List<string> phMoveTypeList;
    public List<float[]> phVector3VarList;
    public List<string> trackTypeList;
    public List<float[]> trackPositionList;
    public List<float[]> trackRotationList;
    public List<string> natureTypeList;
    public List<float[]> naturePositionList;
    public List<float[]> natureRotationList;
}

[Serializable]
public class Point {
    public int x;
    public int y;
}

[Serializable]
public class Shapes {
    public long big;
    public double ratio;
    public float speed;
    public char letter;
    public string name;
    public string sameName;
    public List<int> roomy;
    public string[] sparse;
    public object[] mixed;
    public Point first;
    public Point second;
    public Shapes self;
    public int[,] grid;
    public TimeSpan span;
}

public static class SavePeer {
    static DateTime ParseDate(string s) {
        var p = s.Split(':');
        return new DateTime(long.Parse(p[0]), (DateTimeKind)int.Parse(p[1]));
    }

    static string FormatDate(DateTime d) { return d.Ticks + ":" + (int)d.Kind; }

    static int[,] ParseGrid(string s) {
        var p = s.Split(':');
        var dims = p[0].Split('x').Select(int.Parse).ToArray();
        var cells = p[1].Split(' ').Select(int.Parse).ToArray();
        var g = new int[dims[0], dims[1]];
        for (int i = 0; i < cells.Length; i++) g[i / dims[1], i % dims[1]] = cells[i];
        return g;
    }

    static string FormatGrid(int[,] g) {
        if (g == null) return "null";
        var cells = new List<string>();
        foreach (int c in g) cells.Add(c.ToString());
        return g.GetLength(0) + "x" + g.GetLength(1) + ":" + string.Join(" ", cells);
    }

    static float[] ParseFloats(string s) {
        return Parts(s, ',').Select(f => float.Parse(f, CultureInfo.InvariantCulture)).ToArray();
    }

    static string FormatFloats(float[] f) {
        if (f == null) return "null";
        return string.Join(",", f.Select(x => x.ToString("R", CultureInfo.InvariantCulture)));
    }

    static string[] Parts(string s, char sep) {
        return s.Length == 0 ? new string[0] : s.Split(sep);
    }

    static object Parse(Type t, string s) {
        if (s == "null") return null;
        if (t == typeof(int)) return int.Parse(s);
        if (t == typeof(bool)) return bool.Parse(s);
        if (t == typeof(string)) return s;
        if (t == typeof(DateTime)) return ParseDate(s);
        if (t == typeof(bool[])) return Parts(s, ',').Select(bool.Parse).ToArray();
        if (t == typeof(DateTime[])) return Parts(s, ',').Select(ParseDate).ToArray();
        if (t == typeof(List<int>)) return Parts(s, ',').Select(int.Parse).ToList();
        if (t == typeof(List<string>)) return Parts(s, ',').ToList();
        if (t == typeof(List<int[,]>)) return Parts(s, ';').Select(ParseGrid).ToList();
        if (t == typeof(float[])) return ParseFloats(s);
        if (t == typeof(List<float[]>)) return Parts(s, ';').Select(ParseFloats).ToList();
        throw new ArgumentException("no parser for " + t);
    }

    static string Format(object v) {
        if (v == null) return "null";
        if (v is bool) return (bool)v ? "true" : "false";
        if (v is DateTime) return FormatDate((DateTime)v);
        if (v is bool[]) return string.Join(",", ((bool[])v).Select(b => b ? "true" : "false"));
        if (v is DateTime[]) return string.Join(",", ((DateTime[])v).Select(FormatDate));
        if (v is List<int>) return string.Join(",", (List<int>)v);
        if (v is List<string>) return string.Join(",", (List<string>)v);
        if (v is List<int[,]>) return string.Join(";", ((List<int[,]>)v).Select(FormatGrid));
        if (v is float[]) return FormatFloats((float[])v);
        if (v is List<float[]>) return string.Join(";", ((List<float[]>)v).Select(FormatFloats));
        return v.ToString();
    }

    static void Write<T>(string file) where T : new() {
        var data = new T();
        string line;
        while ((line = Console.In.ReadLine()) != null) {
            int eq = line.IndexOf('=');
            if (eq < 0) continue;
            var f = typeof(T).GetField(line.Substring(0, eq));
            f.SetValue(data, Parse(f.FieldType, line.Substring(eq + 1)));
        }
        using (var s = File.Create(file)) new BinaryFormatter().Serialize(s, data);
    }

    static void Read<T>(string file) {
        object root;
        using (var s = File.OpenRead(file)) root = new BinaryFormatter().Deserialize(s);
        var data = (T)root;
        foreach (var f in typeof(T).GetFields())
            Console.WriteLine(f.Name + "=" + Format(f.GetValue(data)));
    }

    static void WriteShapes(string file) {
        var name = "Coaster";
        var roomy = new List<int>(10);
        roomy.AddRange(new[] {7, 8, 9});
        var sparse = new string[302];
        sparse[0] = name;
        sparse[301] = "last";
        var shapes = new Shapes {
            big = -5000000000L, ratio = 0.25, speed = 1.5f, letter = '\u00e9',
            name = name, sameName = name, roomy = roomy, sparse = sparse,
            mixed = new object[] {42, "boxed", null, 2.5},
            first = new Point {x = 1, y = 2}, second = new Point {x = 3, y = 4},
            grid = new int[,] {{1, 2, 3}, {4, 5, 6}}, span = new TimeSpan(1, 2, 3)
        };
        shapes.self = shapes;
        using (var s = File.Create(file)) new BinaryFormatter().Serialize(s, shapes);
    }

    public static int Main(string[] args) {
        switch (args[0]) {
            case "write": Write<GameData>(args[1]); return 0;
            case "read": Read<GameData>(args[1]); return 0;
            case "write-coaster": Write<CoasterSaveData>(args[1]); return 0;
            case "read-coaster": Read<CoasterSaveData>(args[1]); return 0;
            case "write-shapes": WriteShapes(args[1]); return 0;
        }
        return 2;
    }
}

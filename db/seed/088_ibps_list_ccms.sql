-- ibpsList rows of the CCMS message types.
-- One row per type the windows compose, the receipts answer with or the
-- stores keep. 报文类型号 is the full identifier with its version, the one
-- in the 2010 namespace where two exist (801: .001.02; 916: .001.01, the
-- version of the first release; 308, 317, 318 and 319 are carried in ISO
-- messages under their CCMS identifier).
-- 大小额类型 1 gives a message the large-value work date (大额工作日), any
-- other value the bulk one: no CCMS type belongs to HVPS alone, so all take
-- the bulk date (2; 0 for the receipts 900 and 990, which the receipt engine
-- dates the same way).
-- 回执code is the receipt shown beside a stored message: the bank side's
-- CCMS messages are answered with the 990 only.
-- 执行权限 as the search window reads it: 1 lists a type among received and
-- sent messages, 0 among sent ones only (types only the simulator sends).
-- 小额循环字段 stays empty: no CCMS type is built as a batch.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('303', 'ccms.303.001.02', '自由格式报文', 2, '990', 1, null),
  ('308', 'ccms.308.001.02', '业务撤销应答报文', 2, '', 0, null),
  ('310', 'ccms.310.001.01', '通用非签名信息业务报文', 2, '990', 1, null),
  ('311', 'ccms.311.001.01', '通用非签名信息业务应答报文', 2, '990', 1, null),
  ('312', 'ccms.312.001.01', '通用签名信息业务报文', 2, '990', 1, null),
  ('313', 'ccms.313.001.01', '通用签名信息业务应答报文', 2, '990', 1, null),
  ('314', 'ccms.314.001.01', '业务查询报文', 2, '990', 1, null),
  ('315', 'ccms.315.001.01', '业务查复报文', 2, '990', 1, null),
  ('317', 'ccms.317.001.01', '业务状态查询应答报文', 2, '', 0, null),
  ('318', 'ccms.318.001.01', '业务退回申请报文', 2, '990', 1, null),
  ('319', 'ccms.319.001.01', '业务退回应答报文', 2, '990', 1, null),
  ('801', 'ccms.801.001.02', '系统状态变更通知报文', 2, '', 0, null),
  ('803', 'ccms.803.001.02', '参与机构状态变更通知报文', 2, '', 0, null),
  ('806', 'ccms.806.001.02', '登录/退出应答报文', 2, '', 0, null),
  ('807', 'ccms.807.001.02', '强制离线通知报文', 2, '', 0, null),
  ('809', 'ccms.809.001.02', '停启运通知报文', 2, '', 0, null),
  ('900', 'ccms.900.001.02', '通用处理确认报文', 0, '', 0, null),
  ('903', 'ccms.903.001.02', '数字证书绑定通知报文', 2, '', 0, null),
  ('906', 'ccms.906.001.01', '业务种类与类型管理报文', 2, '', 0, null),
  ('907', 'ccms.907.001.02', '系统参数变更通知报文', 2, '', 0, null),
  ('911', 'ccms.911.001.02', '报文丢弃通知报文', 2, '', 0, null),
  ('913', 'ccms.913.001.01', 'CIS代理行变更通知报文', 2, '', 0, null),
  ('915', 'ccms.915.001.01', '业务权限变更通知报文', 2, '', 0, null),
  ('916', 'ccms.916.001.01', '行名行号变更通知报文', 2, '', 0, null),
  ('917', 'ccms.917.001.01', '基础数据变更通知报文', 2, '', 0, null),
  ('921', 'ccms.921.001.01', '数字证书下载应答报文', 2, '', 0, null),
  ('926', 'ccms.926.001.01', '业务金额上限下发报文', 2, '', 0, null),
  ('990', 'ccms.990.001.02', '通信级确认报文', 0, '', 0, null),
  ('992', 'ccms.992.001.01', '探测回应报文', 2, '', 0, null);
